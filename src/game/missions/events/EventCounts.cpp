/*
 * Works out how many events call for the player, from four kinds of activity. For raids and
 * under-fire missions the social model gives the ids and the controller the missions themselves,
 * so the Followed functions go from one to the other. Each kind has its own test of what counts,
 * and the total adds up the kinds whose feature is unlocked. The models have to be there first,
 * which LoadModels waits for and the total checks.
 */
#include "game/missions/events/EventCounts.h"

#include "game/map/SocialMissionsController.h"
#include "game/missions/MissionScreens.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/MissionTables.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora::EventCounts {
namespace {

using namespace MissionScreens;
using Model::LevelupFeature;

// Both the loading and the check before counting use this list, so a model added here is covered
// by both.
auto Models() {
    return std::tuple(Root().TimedMissionsDynamic, Root().DailyDungeonDynamic, Root().SocialMissonsModelDynamic,
                      Root().CharacterInventoryDynamic);
}

/// One that waits to be started counts once more.
int32_t RaidCount() {
    // An unstarted raid with attempts left counts 2, a started one with attempts left 1, and a
    // started one with neither attempts nor rewards to claim 0. Rewards and attempts together
    // still add only one.
    int32_t count = 0;
    for (const auto& raid : FollowedRaids()) {
        if (!raid->IsStarted()) ++count;
        if ((raid->IsCompleted() && raid->HasRewardsToClaim(OwnId())) || raid->GetRemainingAttempts(OwnId()) > 0)
            ++count;
    }
    return count;
}

int32_t UnderfireCount() {
    return FollowedUnderfireMissions().Count([](const auto& mission) {
        const bool hasTimeLeft = mission->TimeRemaining(Now()) > 0;
        // The owner's record is the first, which a model as a peer sends it may lack: then it has nothing to collect.
        const int index = mission->OwnerId == OwnId() ? 0 : mission->IndexOfParticipant(OwnId());
        // Someone who takes part is counted once the time is up, until the rewards are collected.
        // Anyone else is counted while it runs, if support was called and a place is free: 2
        // participants of 3 count, 3 of 3 do not.
        if (index >= 0) {
            return !hasTimeLeft && mission->Participants.HasIndex(index) &&
                   !mission->Participants[index].RewardsCollected;
        }
        return hasTimeLeft && mission->SupportCalled && mission->Participants.Count() < mission->MaxParticipants;
    });
}

int32_t DungeonCount() {
    return Root().DailyDungeonDynamic->Missions.Count([](const auto& mission) {
        // The same condition as CanBeStarted on the dungeon's card, so the number agrees with the
        // cards that can be picked.
        return !mission->IsCompleted && mission->Data->PlayerLevelRequirement <= Root().Player->Level;
    });
}

int32_t TimedCount() {
    // One not yet started, one running and one completed but not collected make 2.
    return Root().TimedMissionsDynamic->CurrentMissions.Count([](const auto& mission) {
        // One whose time has run out is not yet completed: only a rush completes it before it is collected.
        return !mission->IsStarted || (mission->IsCompleted && !mission->IsCollected);
    });
}

}  // namespace

void LoadModels(Action<> onLoaded) {
    Game().SubscribeToMultipleModelLoading(Models(), [onLoaded](auto...) { onLoaded(); });
}

List<Shared<Model::HVTMissionSharedModel>> FollowedRaids() {
    List<Shared<Model::HVTMissionSharedModel>> raids;
    for (const auto& position : Root().SocialMissonsModelDynamic->HighValueTargetMissions) {
        if (const auto raid = Game().SocialMissionsController->GetHVTMission(position->Id)) raids.Add(raid);
    }
    return raids;
}

List<Shared<Model::UnderfireMissionSharedModel>> FollowedUnderfireMissions() {
    List<Shared<Model::UnderfireMissionSharedModel>> missions;
    for (const auto& position : Root().SocialMissonsModelDynamic->UnderfireMissions) {
        if (const auto mission = Game().SocialMissionsController->GetUnderfireMission(position->Id))
            missions.Add(mission);
    }
    return missions;
}

int32_t GetTotalActiveEventCount() {
    // Has to come before the counts, which read the models without asking whether they are
    // attached.
    if (!std::apply([](const auto&... model) { return (model.IsAttached() && ...); }, Models())) return 0;
    return (HasUnlocked(LevelupFeature::EscalationsHighValueTarget) ? RaidCount() : 0) +
           (HasUnlocked(LevelupFeature::EscalationsUnderFire) ? UnderfireCount() : 0) +
           (HasUnlocked(LevelupFeature::DailyDungeon1) ? DungeonCount() : 0) +
           (HasUnlocked(LevelupFeature::TimedMissions) ? TimedCount() : 0);
}

}  // namespace Velmora::EventCounts
