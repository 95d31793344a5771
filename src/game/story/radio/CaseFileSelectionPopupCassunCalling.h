#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class ScrollView;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseProgressionModel;
struct Narrative;
}  // namespace Model

class CassunCallingLine;
class RadiocallHelper;

enum class CassunCallType { GotFullIntel, CaseCompleted };

/// The lieutenant's radio call over the case files: a briefing on the target, or the last word on a case. The case
/// files bring the panel up and down; it only plays the lines.
class CaseFileSelectionPopupCassunCalling final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseFileSelectionPopupCassunCalling>& type);

    /// Switches the radio on and loads the lines. A call without lines is over before this returns.
    void Init(const Model::CaseProgressionModel& currentCase, CassunCallType callType, Action<> onCallOverCallback);
    /// Once the panel is up.
    void ShowFirstLineOfCall();
    bool HasMoreNarrative() const { return _narrativeIndex + 1 < _narrativeDefinitions.Count(); }
    bool IsOver() const { return _isOver; }

private:
    void OnClick();
    void Clear();
    void UpdateVisuals();
    void TriggerCallOver();
    Engine::Routine ShowTapToContinueIfNeeded();

    Handle<Engine::ScrollView> _dialogueScrollRect;
    Handle<Engine::SceneObject> _dialogueContainer;
    Handle<CassunCallingLine> _dialogueLinePrefab;
    Handle<Engine::SceneObject> _tapToContinueContainer;
    float _timeBeforeShowingTapToContinueInSeconds = 1.5f;
    Handle<Engine::Button> _continueButton;
    Handle<RadiocallHelper> _radiocall;

    List<Shared<Model::Narrative>> _narrativeDefinitions;
    int32_t _narrativeIndex = 0;
    List<Handle<CassunCallingLine>> _dialogueLines;
    Action<> _onCallOverCallback;
    Engine::RoutineHandle _hint;
    bool _isOver = true;
};

}  // namespace Velmora
