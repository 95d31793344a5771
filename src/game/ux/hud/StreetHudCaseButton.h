#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CaseContainerModel;
class CaseProgressionModel;
}  // namespace Velmora::Model

namespace Velmora {

class SliderProgressBarAnimationEffect;
class TextNumberAnimationEffect;

/// Says what the story asks of the player next, and rings when there is a call to take.
class StreetHudCaseButton final : public Engine::Component {
public:
    enum class ButtonStatus { None, GatherIntel, CassunCalling, TargetLocated, NoActiveCaseNoAvailableCase };

    static void Describe(TypeBuilder<StreetHudCaseButton>& type);

    /// With `None` it works the status out.
    void UpdateVisualisation(const Shared<Model::CaseContainerModel>& cases,
                             const Shared<Model::CaseProgressionModel>& currentCase,
                             ButtonStatus forceStatus = ButtonStatus::None);
    /// From now on the intel counts up from this value; -1 shows it at once.
    void ForcePreviousIntelValue(int32_t intel) { _previousIntel = intel; }
    /// The ringing waits until the street's HUD is the topmost popup. A hidden button does not ring, nor rings when it
    /// is shown again.
    void CassunCalling(bool isCalling);
    ButtonStatus Status() const { return _status; }

private:
    void OnDisable() override { CassunCalling(false); }
    void OnClick() { CassunCalling(false); }
    void SetTargetImage(const Model::CaseProgressionModel& currentCase);
    void UpdateGatherIntelProgress(const Model::CaseProgressionModel& currentCase);
    Engine::Routine CoRing();

    Handle<Engine::Label> _activeCaseText;
    Handle<Engine::Image> _target;
    Handle<Engine::SceneObject> _intelBarContainer;
    Handle<TextNumberAnimationEffect> _intelAmountAnimationEffect;
    Handle<SliderProgressBarAnimationEffect> _intelBarFillAnimationEffect;
    Handle<Engine::SceneObject> _cassunCallingContainer;
    std::string _callerCharacterId = "0027_Character_LieutenantCassunMTPD";
    std::string _cassunCallRingtoneAudio = "Common/UI/SFX_UI_CassunCalls";

    ButtonStatus _status = ButtonStatus::None;
    bool _isCassunCalling = false;
    int32_t _previousIntel = -1;
    Engine::RoutineHandle _ringing;
};

}  // namespace Velmora
