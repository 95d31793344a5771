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

/// The screen of one Underfire mission, which it follows. Before the start the owner holds out or flees; while it runs
/// the owner calls for help and the others look at either support mission and send a team to it; once it is over
/// those who took part collect. It has no close button while the player has one of those decisions to make.
class UnderfireMissionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<UnderfireMissionPopup>& type);

    /// The callback runs once it has closed, and hears whether the map must be refreshed. It opens on the overview.
    void Init(Guid missionId, Action<bool> closedCallback);

private:
    using Objects = List<Handle<Engine::SceneObject>>;
    using Rewards = List<Handle<UX::Popup::RewardItem>>;

    enum class Phase { Awaited, New, Running, Finished };

    /// All that the popup's look depends on, but for the clock.
    struct Standing {
        Phase Stage = Phase::Awaited;
        bool IsSupportCalled = false;
        int Participants = 0;

        bool operator==(const Standing&) const = default;
    };

    void OnUpdate() override;
    Engine::Routine WaitForMission(Guid missionId);
    Standing Present() const;
    bool IsOwner() const;
    bool IsParticipant() const;
    /// Of the players who sent a team to support mission `number`, counted from 1.
    List<std::string> SendersTo(int32_t number) const;

    void UpdateVisuals();
    void HideAll();
    void FillCreatorCharacters();
    void ShowNewMission();
    void ShowMainView();
    void ShowSupportMission(int32_t number);
    void ShowFinishedMission();
    void ShowCountdown(const Handle<Engine::Label>& label);

    void StartMissionClicked();
    void FleeClicked();
    void CallForSupportClicked();
    /// 0 is the overview.
    void SupportMissionClicked(int32_t number);
    void SendTeamToSupportMissionClicked();
    void CollectRewardsClicked();
    Engine::Routine Collect();
    void CloseClicked(bool updateMap);

    Handle<Engine::SceneObject> _waiting;
    /// The four views.
    Handle<Engine::SceneObject> _newMissionContent, _mainMissionContent, _finishedMissionContent,
        _supportMissionContent;
    Handle<Engine::SceneObject> _missionSelectionButtons;
    /// Which of the overview and the two support missions is shown.
    Objects _missionSelectionMarks;
    Handle<Engine::SceneObject> _closeButton;
    List<Handle<CharacterRosterItem>> _characters;

    Handle<Engine::Label> _durationText;
    Rewards _newMissionRewards;
    Handle<Engine::SceneObject> _start;
    Handle<Engine::SceneObject> _flee;

    Handle<Engine::SceneObject> _supportNotCalled;
    Handle<Engine::SceneObject> _supportCalled;
    Handle<Engine::Label> _timeLeftText;
    Handle<Engine::Label> _timeLeftTextSupportCalled;
    Handle<Engine::SceneObject> _call;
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

    Rewards _finishedMissionRewards;
    Handle<Engine::SceneObject> _collect;

    Shared<Model::UnderfireMissionSharedModel> _mission;
    Action<bool> _closedCallback;
    Standing _shown;
    /// The call shows before the mission has confirmed it.
    bool _hasCalled = false;
    int32_t _currentSupportMission = 0;
    /// What the clock writes to; none where no time runs.
    Handle<Engine::Label> _currentTimeLeftText;
    Engine::RoutineHandle _collecting;
};

}  // namespace Velmora
