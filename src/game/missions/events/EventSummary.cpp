/*
 * Turns a mission of one of four kinds into the values that one entry of the events popup shows.
 * An `Of` overload settles the state first, by testing the mission and the clock in a fixed order,
 * then fills in what that state needs and leaves the rest at the defaults; an empty result
 * therefore means `Gone`. Texts, teams and rewards are fixed at the moment of the call. The stored
 * functions capture the shared mission instead, so they keep it alive and read it afresh when
 * called.
 */
#include "game/missions/events/EventSummary.h"

#include "game/assets/CharacterHelpers.h"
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

/// What the player's wallet holds under the rewards of the goals that the player reached.
Items RewardsOfGoalsReached(const Model::HVTMissionSharedModel& raid) {
    List<int64_t> ids;
    for (int32_t goal = 0; goal < raid.MissionsGoals.Count(); ++goal) {
        const auto& rewards = raid.MissionsGoals[goal].Rewards;
        // A goal may carry no rewards, so the pointer is tested before its id is read.
        if (rewards && raid.IsCompletedGoal(goal, OwnId())) ids.Add(rewards->Id);
    }
    return ItemsOf(ids);
}

/// The owner is shown all that was earned; a supporter only the first item of their own support mission.
Items RewardsOf(const UnderfireMissionSharedModel& mission, bool isOwner, int32_t supportMission) {
    if (isOwner) return ItemsOf(mission.GetEarnedRewards());
    // Support missions are numbered from 1: number 1 reads element 0, while 0 would ask for
    // element -1. The index is tested first, and a number that matches nothing earns an empty
    // list.
    if (!mission.SupportMissions.HasIndex(supportMission - 1)) return {};
    Items items = ItemsOf({mission.SupportMissions[supportMission - 1].Rewards});
    // Resizing an empty list to 1 would add an empty pointer instead of cutting the list down,
    // hence the test.
    if (!items.empty()) items.resize(1);
    return items;
}

}  // namespace

// Completion is tested before the end of the clock, so a raid that was won still offers its
// rewards after its time has run out. One that ended without being completed is dropped.
EventSummary EventSummary::Of(const Shared<Model::HVTMissionSharedModel>& raid) {
    // A raid that arrives without a target, or with one that these tables do not know, has nothing to show.
    if (raid->Targets.empty() || !CharacterHelpers::IsCharacterInKEP(raid->Targets.front().CharacterID)) return {};
    const std::string target = raid->Targets.front().CharacterID;
    // Counted once for both the text and the badge; the number stays as it is until the entry is
    // set up again.
    const int32_t attempts = raid->GetRemainingAttempts(OwnId());
    EventSummary summary{
        .Title = CharacterName(target),
        .Info = Texts().GetText("LOC_UI_HVT_ATTEMPTS{current}{max}", attempts, raid->MaxAttempts),
        .TargetId = target,
        .Health = [raid] { return std::pair(raid->GetCurrentHealth().ToInt32(), raid->GetMaxHealth().ToInt32()); },
        .CanGo = true};
    if (!raid->IsStarted()) {
        summary.State = States::Available;
        summary.WantsAttention = true;
        summary.Time = raid->Duration;
    } else if (raid->IsCompleted()) {
        // A completed raid stays listed just as long as this player has something to claim from
        // it.
        if (!raid->HasRewardsToClaim(OwnId())) return {};
        summary.State = States::Finished;
        summary.WantsAttention = true;
        // Takes back the attempts text that was set for all states above.
        summary.Info = {};
        summary.ShowsRewards = true;
        summary.Rewards = RewardsOfGoalsReached(*raid);
    } else if (raid->HasEnded(Now())) {
        return {};
    } else {
        summary.State = States::Engaged;
        // With 0 attempts left the raid is still listed as engaged, but no longer adds to the
        // badge.
        summary.WantsAttention = attempts > 0;
        summary.Countdown = [raid] { return raid->TimeRemaining(Now()); };
        // A raid can be completed while `Countdown` is still above 0, so the clock alone would not
        // tell the entry to set itself up again.
        summary.IsOver = [raid] { return raid->HasEnded(Now()) || raid->IsCompleted(); };
    }
    return summary;
}

// Players who take no part are dealt with first, since everything after that reads the player's
// own participant record. For participants the state then follows from the start flag, the clock
// and whether they have collected, in that order.
EventSummary EventSummary::Of(const Shared<UnderfireMissionSharedModel>& mission) {
    // The owner is the first participant, and a mission that arrives with none has nothing to show.
    if (mission->Participants.empty()) return {};
    // Serves both as the test of the time left here and as the clock that the entry follows later.
    const auto countdown = [mission] { return mission->TimeRemaining(Now()); };
    const std::string owner = mission->Participants.front().PlayerName;
    const bool isOwner = mission->OwnerId == OwnId();
    // The owner's record is taken as the first without a search; a negative index marks a player
    // who is not among the participants.
    const int index = isOwner ? 0 : mission->IndexOfParticipant(OwnId());
    if (index < 0) {
        // An outsider sees the mission just while help is wanted and possible. With
        // `MaxParticipants` at 5, a fifth participant makes the entry vanish for everyone else.
        if (!mission->SupportCalled || mission->Participants.Count() >= mission->MaxParticipants || countdown() == 0)
            return {};
        return {.State = States::Available,
                .WantsAttention = true,
                .Title = owner,
                .Info = Texts().GetText("LOC_UI_LABEL_REQUESTING_SUPPORT"),
                .Countdown = countdown,
                .CanGo = true};
    }

    const auto& record = mission->Participants[index];
    // Owners see what the mission is, supporters see whom they are helping.
    const std::string title = isOwner ? Texts().GetText("LOC_UI_HEADER_UNDER_FIRE") : owner;
    if (!mission->IsStarted) {
        // Until it is decided the entry only says what it is.
        return {.State = States::Available,
                .Info = Texts().GetText("LOC_UI_HEADER_UNDER_FIRE"),
                .Time = mission->Duration,
                .CanGo = true};
    }
    // From here on the clock alone separates a running mission from a finished one: at 0 the code
    // falls through to the rewards.
    if (countdown() > 0) {
        return {.State = States::Engaged,
                .Title = title,
                .Info = Texts().GetText(isOwner ? "LOC_UI_LABEL_SUPPORT_CALLED" : "LOC_UI_LABEL_SUPPORT_TEAM_SENT"),
                .Countdown = countdown,
                .Team = record.Characters,
                .CanGo = true};
    }
    // The flag belongs to the participant and not to the mission, so the entry goes for one player
    // while it may stay for another.
    if (record.RewardsCollected) return {};
    return {.State = States::Finished,
            .WantsAttention = true,
            .Title = title,
            .ShowsRewards = true,
            .Rewards = RewardsOf(*mission, isOwner, record.SupportMission),
            .CanGo = true};
}

// The last enemy of the last wave stands for the whole dungeon, with the last level of that wave
// beside the name. The mission must therefore have a wave, and that wave an enemy and a level, as
// `back()` needs a list that is not empty.
EventSummary EventSummary::Of(const Shared<Model::DailyDungeonMission>& mission) {
    const Model::DailyDungeonWave& wave = mission->Waves.back();
    const int32_t level = wave.Level.back();
    const int32_t required = mission->Data->PlayerLevelRequirement;
    EventSummary summary{.Title = CharacterName(wave.Enemy.back()),
                         .Info = level != 0 ? Texts().GetText("LOC_UI_LEVEL_X", level) : "",
                         .TargetId = wave.Enemy.back()};
    // Tested before the player's level, so a completed dungeon is not shown as locked. It has no
    // button, because `CanGo` stays false.
    if (mission->IsCompleted) {
        summary.State = States::Finished;
        summary.Info = {};
    } else if (Root().Player->Level < required) {
        // With a requirement of 10, a player at level 9 gets a locked entry that names 10; at
        // level 10 it is available.
        summary.State = States::Locked;
        summary.UnlockLevel = required;
    } else {
        summary.State = States::Available;
        summary.WantsAttention = true;
        summary.CanGo = true;
    }
    return summary;
}

// Unlike the other kinds, this one sets a state on each path beyond `Gone`, so a timed mission
// stays listed as long as it is passed in.
EventSummary EventSummary::Of(const Shared<Model::TimedMissionProgress>& mission) {
    // A timed mission shows no portrait.
    EventSummary summary{.Title = Texts().GetTimedMissionName(mission->MissionId)};
    if (!mission->IsStarted) {
        summary.State = States::Available;
        summary.WantsAttention = true;
        // A lapsed offer has no time left to show, and says so as the errand list does.
        summary.Info = mission->IsExpired(Now())
                           ? Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRED")
                           : Texts().GetText("LOC_UI_LABEL_MISSION_AVAILABLE") + ": " +
                                 UXHelpers::FormatTime(TimedMissionActions::OfferTimeLeft(*mission));
        // The length of the mission itself, whereas the time within `Info` is how long the offer
        // still stands.
        summary.Time = mission->Duration;
        summary.CanGo = true;
    } else if (mission->IsCompleted || mission->TimeRemaining(Now()) == 0) {
        summary.State = States::Finished;
        summary.WantsAttention = true;
        // Once collected, it remains as a finished entry without rewards or a button.
        if (mission->IsCollected) return summary;
        summary.ShowsRewards = true;
        summary.Rewards = ItemsOf(TimedMissionActions::EarnedRewards(*mission));
        summary.CanGo = true;
    } else {
        summary.State = States::Engaged;
        summary.Info = Texts().GetText("LOC_UI_TEAM_SELECT_ON_MISSION");
        summary.Countdown = [mission] { return mission->TimeRemaining(Now()); };
        summary.Team = mission->Participants;
        summary.CanGo = true;
    }
    return summary;
}

}  // namespace Velmora
