#include "game/missions/events/EventSummary.h"

#include "game/missions/MissionScreens.h"
#include "game/missions/timed/TimedMissionActions.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/MissionTables.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Model::UnderfireMissionSharedModel;
using Items = List<Shared<Model::RewardItem>>;

Items RewardsOfGoalsReached(const Model::HVTMissionSharedModel& raid) {
    Items items;
    for (int32_t goal = 0; goal < raid.MissionsGoals.Count(); ++goal) {
        const auto& rewards = raid.MissionsGoals[goal].Rewards;
        if (rewards && raid.IsCompletedGoal(goal, OwnId())) items.AddRange(rewards->Items());
    }
    return items;
}

/// A supporter is only shown the first item of their own support mission.
Items RewardsOf(const UnderfireMissionSharedModel& mission, int32_t supportMission) {
    if (!mission.SupportMissions.HasIndex(supportMission - 1)) return ItemsOf(mission.GetEarnedRewards());
    const auto& rewards = mission.SupportMissions[supportMission - 1].Rewards;
    if (!rewards) return {};
    Items items = rewards->Items();
    if (!items.empty()) items.resize(1);
    return items;
}

}  // namespace

EventSummary EventSummary::Of(const Model::HVTMissionSharedModel& raid) {
    // A raid that arrives without a target has nothing to show.
    if (raid.Targets.empty()) return {};
    const int32_t attempts = raid.GetRemainingAttempts(OwnId());
    const std::string target = raid.Targets.front().CharacterID;
    EventSummary summary{.State = States::Available,
                         .WantsAttention = true,
                         .Title = CharacterName(target),
                         .Info = Texts().GetText("LOC_UI_HVT_ATTEMPTS{current}{max}", attempts, raid.MaxAttempts),
                         .TargetId = target,
                         .Time = raid.TimeRemaining(Now()),
                         .IsLength = !raid.IsStarted(),
                         .Health = raid.GetCurrentHealth().ToInt32(),
                         .MaxHealth = raid.GetMaxHealth().ToInt32()};
    if (!raid.IsStarted()) return summary;

    if (raid.IsCompleted() && raid.HasRewardsToClaim(OwnId())) {
        summary.State = States::Finished;
        summary.Info = {};
        summary.Time = {};
        summary.Rewards = RewardsOfGoalsReached(raid);
        return summary;
    }
    if (raid.HasEnded(Now())) return {};
    summary.State = States::Engaged;
    summary.WantsAttention = attempts > 0;
    return summary;
}

EventSummary EventSummary::Of(const UnderfireMissionSharedModel& mission) {
    // The owner is the first participant, and a mission that arrives with none has nothing to show.
    if (mission.Participants.empty()) return {};
    const int64_t remaining = mission.TimeRemaining(Now());
    const std::string owner = mission.Participants.front().PlayerName;
    const bool isOwner = mission.OwnerId == OwnId();
    const int index = isOwner ? 0 : mission.IndexOfParticipant(OwnId());
    if (index < 0) {
        if (!mission.SupportCalled || mission.Participants.Count() >= mission.MaxParticipants || remaining == 0)
            return {};
        return {States::Available, true, owner, Texts().GetText("LOC_UI_LABEL_REQUESTING_SUPPORT"), {}, remaining};
    }

    const auto& record = mission.Participants[index];
    EventSummary summary{.Title = isOwner ? Texts().GetText("LOC_UI_HEADER_UNDER_FIRE") : owner};
    if (!mission.IsStarted) {
        // Until it is decided the entry only says what it is.
        summary.State = States::Available;
        summary.Title = {};
        summary.Info = Texts().GetText("LOC_UI_HEADER_UNDER_FIRE");
        summary.Time = mission.Duration;
        summary.IsLength = true;
    } else if (remaining > 0) {
        summary.State = States::Engaged;
        summary.Info = Texts().GetText(isOwner ? "LOC_UI_LABEL_SUPPORT_CALLED" : "LOC_UI_LABEL_SUPPORT_TEAM_SENT");
        summary.Time = remaining;
        summary.Team = record.Characters;
    } else if (!record.RewardsCollected) {
        summary.State = States::Finished;
        summary.WantsAttention = true;
        summary.Rewards = RewardsOf(mission, record.SupportMission);
    }
    return summary;
}

EventSummary EventSummary::Of(const Model::DailyDungeonMission& mission) {
    const Model::DailyDungeonWave& wave = mission.Waves.back();
    const int32_t required = mission.Data->PlayerLevelRequirement;
    EventSummary summary{.Title = CharacterName(wave.Enemy.back()),
                         .Info = Texts().GetText("LOC_UI_LEVEL_X", wave.Level.back()),
                         .TargetId = wave.Enemy.back()};
    if (mission.IsCompleted) {
        summary.State = States::Finished;
        summary.Info = {};
    } else if (Root().Player->Level < required) {
        summary.State = States::Locked;
        summary.UnlockLevel = required;
    } else {
        summary.State = States::Available;
        summary.WantsAttention = true;
    }
    return summary;
}

EventSummary EventSummary::Of(const Model::TimedMissionProgress& mission) {
    // A timed mission shows no portrait.
    EventSummary summary{.Title = Texts().GetTimedMissionName(mission.MissionId)};
    if (!mission.IsStarted) {
        summary.State = States::Available;
        // A lapsed offer has no time left to show, and says so as the errand list does.
        summary.Info = mission.IsExpired(Now())
                           ? Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRED")
                           : Texts().GetText("LOC_UI_LABEL_MISSION_AVAILABLE") + ": " +
                                 UXHelpers::FormatTime(TimedMissionActions::OfferTimeLeft(mission));
        summary.Time = mission.Duration;
        summary.IsLength = true;
    } else if (mission.TimeRemaining(Now()) > 0) {
        summary.State = States::Engaged;
        summary.Info = Texts().GetText("LOC_UI_TEAM_SELECT_ON_MISSION");
        summary.Time = mission.TimeRemaining(Now());
        summary.Team = mission.Participants;
    } else {
        summary.State = States::Finished;
        if (!mission.IsCollected) summary.Rewards = ItemsOf(TimedMissionActions::EarnedRewards(mission));
    }
    summary.WantsAttention = summary.State != States::Engaged;
    return summary;
}

}  // namespace Velmora
