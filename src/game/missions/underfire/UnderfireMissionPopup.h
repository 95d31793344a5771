#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class UnderfireMissionSharedModel;
}

namespace UX::Popup {
class RewardItem;
}

class CharacterRosterItem;
class RewardItemHelper;

/// The screen of one Underfire mission. Before the start the owner holds out or flees; while it runs the owner calls
/// for help and the others look at either support mission and send a team to it; once it is over those who took part
/// collect. It has no close button while the player has one of those decisions to make. Its view is built when the
/// mission arrives and by its buttons; in between only the clock runs.
class UnderfireMissionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<UnderfireMissionPopup>& type);

    /// The callback runs once it has closed, and hears whether the map must be refreshed. It opens on the overview.
    void Init(Guid missionId, Action<bool> closedCallback);

private:
    using Objects = List<Handle<Engine::SceneObject>>;

    void OnUpdate() override;
    Engine::Routine WaitForMission(Guid missionId);
    bool IsOwner() const;
    bool IsParticipant() const;
    /// Of the players who sent a team to support mission `number`, counted from 1.
    List<std::string> SendersTo(int32_t number) const;

    /// `forceCallForSupport` shows the call for help before the mission has confirmed it.
    void UpdateVisuals(bool forceCallForSupport);
    void HideAll();
    void Clear();
    void FillCreatorCharacters();
    void ShowNewMission();
    void ShowMainView(bool forceCallForSupport);
    void ShowSupportMission(int32_t number);
    void ShowFinishedMission();
    void ShowCountdown(const Handle<Engine::Label>& label);

    void StartMissionClicked();
    Engine::Routine Start();
    void FleeClicked();
    void CallForSupportClicked();
    /// 0 is the overview.
    void SupportMissionClicked(int32_t number);
    void SendTeamToSupportMissionClicked();
    void CollectRewardsClicked();
    Engine::Routine Collect();
    void CloseClicked(bool updateMap);

    /// The four views.
    Handle<Engine::SceneObject> _newMissionContent, _mainMissionContent, _finishedMissionContent,
        _supportMissionContent;
    Handle<Engine::SceneObject> _missionSelectionButtons;
    Handle<Engine::SceneObject> _closeButton;
    List<Handle<CharacterRosterItem>> _characters;

    Handle<Engine::Label> _durationText;
    Handle<RewardItemHelper> _newMissionRewards;

    Handle<Engine::SceneObject> _supportNotCalled;
    Handle<Engine::SceneObject> _supportCalled;
    Handle<Engine::Label> _timeLeftText;
    Handle<Engine::Label> _timeLeftTextSupportCalled;
    Objects _supportMission1Slots, _supportMission1Filled, _supportMission2Slots, _supportMission2Filled;
    Handle<UX::Popup::RewardItem> _supportMission1Rewards;
    Handle<UX::Popup::RewardItem> _supportMission2Rewards;

    Handle<Engine::Label> _supportMissionCreatorName;
    Handle<Engine::Label> _supportMissionTeamsSent;
    Handle<Engine::Label> _supportMissionTitle;
    Objects _supportMissionSlots, _supportMissionFilled;
    Handle<Engine::SceneObject> _supportMissionAvailable;
    Handle<Engine::SceneObject> _supportMissionNotAvailable;
    Handle<Engine::Label> _timeLeftTextSupportMissionAvailable;
    Handle<Engine::Label> _timeLeftTextSupportMissionNotAvailable;
    Handle<UX::Popup::RewardItem> _supportMissionRewardsHolder;

    Handle<RewardItemHelper> _finishedMissionRewards;

    Shared<Model::UnderfireMissionSharedModel> _mission;
    Action<bool> _closedCallback;
    int32_t _currentSupportMission = 0;
    /// What the clock writes to; none where no time runs.
    Handle<Engine::Label> _currentTimeLeftText;
    Engine::RoutineHandle _starting;
    Engine::RoutineHandle _collecting;
};

}  // namespace Velmora
