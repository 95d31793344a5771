/*
 * Answers questions about a raid, such as its health, time, rankings and goals, from the records
 * it holds. Damage is stored per target and player, and current health, totals and most goal
 * results are worked out from it on each call, so there is no second figure to keep in step.
 * Recording a battle's damage adds to those records and raises an event. Rankings go through one
 * pair of helpers that take the score to compare as a member function.
 */
#include "model/missions/raids/HVTMissionSharedModel.h"

#include "core/types/Describe.h"
#include "model/character/stats/StatValue.h"
#include "model/economy/RewardEntry.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {

DESCRIBE(HVTMissionSharedModel::Contribution) {
    type.FIELDS(Amount);
}

DESCRIBE(HVTMissionSharedModel::Target) {
    type.FIELDS(CharacterID, Rarity, Level, MaxHealth, PhysicalDamage, PhysicalDefence, Contributions);
}

DESCRIBE(HVTMissionSharedModel::MissionGoal) {
    type.FIELDS(GoalID, GachaBox, GachaPulls, Rewards, RandomState, Exclusive, Contributions, Claimed);
}

DESCRIBE(HVTMissionSharedModel::Participant) {
    type.FIELDS(MapCoordinateX, MapCoordinateY, IsMapCoordinatesSet, Attempts, TopScores, SpecialGoalsCompleted);
}

// HealthChanged is not listed, being an event to raise and not part of the raid's state.
DESCRIBE(HVTMissionSharedModel) {
    type.Base<SharedModel>().FIELDS(Creator, CreatorGuild, CreatorGuildSpacesLeft, CreationTime, StartTime,
                                    EscalationsMaxPopNoGuild, EscalationsMinPop, EscalationsMaxPopWithGuild,
                                    MaxParticipants, MaxWatchers, Expiry, HealthMultiplier, HealthMultiplierSpread,
                                    DamageMultiplier, BattleTimeLimit, BattleTurnLimit, Targets, LocationID, Duration,
                                    CostType, Cost, MaxAttempts, Participants, Watchers, MissionsGoals);
}

// Damage beyond the target's health stays in the contributions and is cut off only here.
// Contributions of 70 and 50 against a maximum of 100 give 0, yet both players keep their full
// amounts. Since each target stops at 0, excess damage to one does not lower the health counted
// for another.
FixedPoint HVTMissionSharedModel::Target::GetCurrentHealth() const {
    FixedPoint health = MaxHealth;
    for (const auto& [player, contribution] : Contributions) health -= contribution.Amount;
    return FixedPoint::Max(health, 0);
}

// Before the start the full duration is reported, whatever the time; after the end it stays at 0.
int64_t HVTMissionSharedModel::TimeRemaining(int64_t now) const {
    return IsStarted() ? std::max<int64_t>(StartTime + Duration - now, 0) : Duration;
}

bool HVTMissionSharedModel::IsCompleted() const {
    // Compares whole numbers, so a remainder of 0.4 left by the multipliers does not keep a raid
    // alive.
    return IsStarted() && GetCurrentHealth().ToInt32() < 1;
}

// Victory outranks the clock: a raid whose targets are down does not turn into a failure when its
// time runs out.
bool HVTMissionSharedModel::HasFailed(int64_t now) const {
    return IsStarted() && TimeRemaining(now) == 0 && !IsCompleted();
}

FixedPoint HVTMissionSharedModel::GetCurrentHealth() const {
    FixedPoint health;
    for (const Target& target : Targets) health += target.GetCurrentHealth();
    return health;
}

FixedPoint HVTMissionSharedModel::GetMaxHealth() const {
    FixedPoint health;
    for (const Target& target : Targets) health += target.MaxHealth;
    return health;
}

// A player who has not joined has used no attempts and gets the full number.
int32_t HVTMissionSharedModel::GetRemainingAttempts(Guid playerId) const {
    const auto participant = Participants.ValueOr(playerId);
    return MaxAttempts - (participant ? participant->Attempts : 0);
}

// Counts damage as dealt, without the cut at zero health. A player with no contribution to a
// target adds 0 for it, so this also works for someone who is not a participant.
FixedPoint HVTMissionSharedModel::GetContributedAmount(Guid playerId) const {
    FixedPoint amount;
    for (const Target& target : Targets) amount += target.Contributions.ValueOr(playerId).Amount;
    return amount;
}

// The player must be a participant, because the record is fetched with At and used directly. A
// participant without scores gets 0.
FixedPoint HVTMissionSharedModel::GetTopScore(Guid playerId) const {
    FixedPoint top;
    if (const auto& scores = Participants.At(playerId)->TopScores) {
        for (const FixedPoint score : *scores) top = FixedPoint::Max(top, score);
    }
    return top;
}

int32_t HVTMissionSharedModel::GetTopListPosition(Guid playerId) const {
    return PositionBy(&HVTMissionSharedModel::GetContributedAmount, playerId);
}

int32_t HVTMissionSharedModel::GetTopListPositionSingle(Guid playerId) const {
    return PositionBy(&HVTMissionSharedModel::GetTopScore, playerId);
}

// Counts the participants with a strictly higher score, so equal scores share a place: 50, 30, 30
// and 10 rank 1, 2, 2 and 4.
int32_t HVTMissionSharedModel::PositionBy(Score score, Guid playerId) const {
    const FixedPoint own = (this->*score)(playerId);
    return 1 + Participants.Keys().Count([&](Guid other) { return (this->*score)(other) > own; });
}

// A score must beat the best so far, which starts at zero. On a tie the first in key order stays,
// and if nobody is above zero the result is an empty id.
Guid HVTMissionSharedModel::BestBy(Score score) const {
    Guid best;
    FixedPoint top;
    for (const Guid player : Participants.Keys()) {
        if (const FixedPoint own = (this->*score)(player); own > top) {
            best = player;
            top = own;
        }
    }
    return best;
}

// Takes an index into MissionsGoals, not a GoalId, and the index must be in range. Goals about
// special feats are read from what each participant has recorded; the others are derived from
// damage or from the creator, and yield nobody until the raid has started.
List<Guid> HVTMissionSharedModel::GetCompletors(int32_t goal) const {
    const GoalId id = MissionsGoals[goal].GoalID;
    const auto onceStarted = [&](List<Guid> players) { return IsStarted() ? players : List<Guid>(); };
    switch (id) {
        case GoalId::Raid_FinalBlow:
        case GoalId::Raid_Stun:
        case GoalId::Raid_Confuse:
        case GoalId::Raid_Slow:
        case GoalId::Raid_DoT:
        case GoalId::Raid_Convict:
            return Participants.Keys().Where([&](Guid player) {
                const auto& completed = Participants.At(player)->SpecialGoalsCompleted;
                return completed && completed->Contains(id);
            });
        case GoalId::Raid_Wound:
            return onceStarted(
                Participants.Keys().Where([&](Guid player) { return GetContributedAmount(player) > 0; }));
        // Names whoever leads at the moment of the call; the answer can change as more damage
        // comes in.
        case GoalId::Raid_MostDamage: return onceStarted({BestBy(&HVTMissionSharedModel::GetContributedAmount)});
        case GoalId::Raid_MostDamageSingle: return onceStarted({BestBy(&HVTMissionSharedModel::GetTopScore)});
        case GoalId::Raid_FirstAttack: return onceStarted({Creator});
        default: return {};
    }
}

bool HVTMissionSharedModel::IsCompletedGoal(int32_t goal, Guid playerId) const {
    const List<Guid> completors = GetCompletors(goal);
    // An empty player id asks whether anyone at all has completed the goal.
    return playerId.IsEmpty() ? !completors.empty() : completors.Contains(playerId);
}

bool HVTMissionSharedModel::CanClaim(int32_t goal, Guid playerId) const {
    return IsCompletedGoal(goal, playerId) && !MissionsGoals[goal].IsClaimedBy(playerId);
}

bool HVTMissionSharedModel::HasRewardsToClaim(Guid playerId) const {
    for (int goal = 0; goal < MissionsGoals.Count(); ++goal) {
        if (CanClaim(goal, playerId)) return true;
    }
    return false;
}

// Position i of the list belongs to target i, and a positive change is damage. Amounts add up over
// battles: 30 and then 12 on the same target leave 42. A list shorter than the targets leaves the
// rest as they were. Attempts and top scores are not updated here.
void HVTMissionSharedModel::ContributeToMission(Guid senderId, const List<FixedPoint>& enemyHealthChange) {
    for (int i = 0; i < enemyHealthChange.Count(); ++i) {
        // The targets that there are have taken their changes, as on every other copy of the raid.
        if (i == Targets.Count()) throw ArgumentException("More health changes than the raid has targets");
        Targets[i].Contributions.GetOrAdd(senderId).Amount += enemyHealthChange[i];
    }
    // Raised once, after the whole list is applied, so listeners do not see a half-recorded
    // battle.
    HealthChanged.Raise();
}

// Carries earlier damage into the next battle: with a maximum of 300 and 120 already dealt, Health
// starts at 180 of 300. The other stats start at their full value.
List<StatOverride> HVTMissionSharedModel::GetStatOverrides(const Target& target) {
    return {
        {StatName::Health, {.Value = target.GetCurrentHealth(), .MaxValue = target.MaxHealth}},
        {StatName::MaxHealth, {.Value = target.MaxHealth, .MaxValue = target.MaxHealth}},
        {StatName::Attack, {.Value = target.PhysicalDamage, .MaxValue = target.PhysicalDamage}},
        {StatName::Defence, {.Value = target.PhysicalDefence, .MaxValue = target.PhysicalDefence}},
    };
}

// Makes a snapshot that does not follow later changes to the raid. Participants and watchers go in
// as counts, next to their limits, and the caller supplies the id.
Shared<Discovery::HVTMissionDiscovery> HVTMissionSharedModel::CreateDiscovery(Guid id) const {
    const auto record = New<Discovery::HVTMissionDiscovery>();
    record->ModelId = id;
    record->Creator = Creator;
    record->CreatorGuild = CreatorGuild;
    record->CreatorGuildSpacesLeft = CreatorGuildSpacesLeft;
    record->CreationTime = CreationTime;
    record->StartTime = StartTime;
    record->Duration = Duration;
    record->Participants = Participants.Count();
    record->ParticipantsMax = MaxParticipants;
    record->Watchers = Watchers.Count();
    record->WatchersMax = MaxWatchers;
    record->BucketId = Discovery::DefaultBucket;
    return record;
}

}  // namespace Velmora::Model
