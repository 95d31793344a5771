#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Label;
}

namespace Velmora {

class SoloMissionChainProgressBar;
class UIButton;

/// The chain of the street in which the player stands, with the one thing to do about it: claim a milestone, find the
/// next battle, or pay to keep a streak that a defeat has broken. Closing it gives a broken streak up.
class MissionChainPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<MissionChainPopup>& type);

    void OnOpen() override;
    void OnButtonCloseClickEvent() override;

private:
    void OnUpdate() override;
    Engine::Routine WaitForModels();
    void UpdateMissionInfo();
    void OnContinueStreakClicked();
    void OnCollectClicked();
    void OnFindMissionClicked();

    Handle<SoloMissionChainProgressBar> _soloMissionChainProgressBar;
    Handle<Engine::Label> _missionHoursLeftText;
    Handle<Engine::Label> _missionMinutesLeftText;
    Handle<Engine::Label> _missionSecondsLeftText;
    Handle<Engine::Label> _missionNumberText;
    Handle<Engine::SceneObject> _missionsCompletedText;
    Handle<Engine::SceneObject> _claimButton;
    Handle<Engine::SceneObject> _findMissionButton;
    Handle<UIButton> _purchaseButton;
};

}  // namespace Velmora
