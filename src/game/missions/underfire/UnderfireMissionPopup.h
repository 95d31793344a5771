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
class UnderfireSupportCard;

/// The screen of one Underfire mission, which it follows. The owner starts it or flees, and calls for help; others send
/// teams; those who took part collect. It has no close button while the player has one of those decisions to make.
class UnderfireMissionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<UnderfireMissionPopup>& type);

    /// The callback runs once it has closed, and hears whether the map must be refreshed.
    void Init(Guid missionId, Action<bool> closedCallback);

private:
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
    void UpdateVisuals();
    void FillCreatorCharacters();
    void FillRewards();
    bool IsOwner() const;
    bool IsParticipant() const;

    void StartMissionClicked();
    void FleeClicked();
    void CallForSupportClicked();
    void SendTeamToSupportMissionClicked(int number);
    void CollectRewardsClicked();
    Engine::Routine Collect();
    void CloseClicked(bool updateMap);

    Handle<Engine::SceneObject> _content;
    Handle<Engine::SceneObject> _waiting;
    Handle<Engine::SceneObject> _closeButton;
    Handle<Engine::Label> _situation;
    Handle<Engine::Label> _timeLeftText;
    List<Handle<CharacterRosterItem>> _characters;
    Handle<Engine::SceneObject> _rewardsHolder;
    List<Handle<UX::Popup::RewardItem>> _rewards;
    Handle<Engine::SceneObject> _supportMissions;
    List<Handle<UnderfireSupportCard>> _supportCards;
    Handle<Engine::SceneObject> _start;
    Handle<Engine::SceneObject> _flee;
    Handle<Engine::SceneObject> _call;
    Handle<Engine::SceneObject> _collect;

    Shared<Model::UnderfireMissionSharedModel> _mission;
    Action<bool> _closedCallback;
    Standing _shown;
    /// The call shows before the mission has confirmed it.
    bool _hasCalled = false;
    Engine::RoutineHandle _collecting;
};

}  // namespace Velmora
