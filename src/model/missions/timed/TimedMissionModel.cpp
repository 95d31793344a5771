/*
 * Generates timed missions, judges teams against them and settles their rewards. A new mission
 * gets its bonus targets from the best team the roster could send at that moment, and its three
 * rewards are drawn in advance and held back under ids kept on the mission. The power of a sent
 * team goes through the same formula as the expected one, so the two can be compared at payout. A
 * mission leaves the list through Discard, which also cancels the rewards it still holds.
 */
#include "model/missions/timed/TimedMissionModel.h"

#include <numeric>

#include "model/Time.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/WireNames.h"

namespace Velmora::Model {
namespace {

using Roster = TimedMissionModel::Roster;

Roster EligibleFor(const TimedMissions& row, const Roster& roster) {
    return roster.Where([&](const auto& character) {
        const int32_t rarity = character->Progression->Rarity;
        return rarity >= row.RarityMin && rarity <= row.RarityMax;
    });
}

// Bonuses are added up before they are applied, not multiplied together. A power of 200 with a
// class bonus of 20 and an alignment bonus of 10 gives 200 * 130 percent = 260.
FixedPoint PowerWithBonuses(const TimedMissions& row, CharacterModel& character, bool hasClass, bool hasAlignment,
                            const IContentManager& content) {
    FixedPoint percent = 100;
    if (hasClass) percent += row.ClassBonusAmount;
    if (hasAlignment) percent += row.AlignmentBonusAmount;
    if (TimedMissionModel::HasStatBonus(row.BonusStatId, row.BonusStatRequiredAmount, character))
        percent += row.StatBonusAmount;
    // The named character has no amount of its own.
    if (character.Id == row.CharacterBonus) percent += row.AlignmentBonusAmount;
    return character.GetPowerRating(content) * percent * FromPercent(1);
}

/// The power of the best team that the roster could send.
FixedPoint GetExpectedPower(const TimedMissions& row, const Roster& roster, const IContentManager& content) {
    // Starts as one zero per place in the team, so a roster with too few eligible characters just
    // leaves zeros in the sum. The max keeps a negative amount from becoming a huge size.
    List<FixedPoint> best(std::max(row.CharacterAmount, 0));
    for (const auto& character : EligibleFor(row, roster)) {
        character->UpdateStats(content);
        const Characters& definition = *content.Table<CharactersList>().Get(character->Id);
        // The table's TypeId answers to the row's class and its ClassId to the row's alignment,
        // the same crossing as in GetContribution. Both must change together.
        const bool hasClass = definition.TypeId == row.BonusClassId;
        const bool hasAlignment = definition.ClassId == row.BonusAlignmentId;
        TimedMissionModel::AddToTopList(best, PowerWithBonuses(row, *character, hasClass, hasAlignment, content));
    }
    return std::accumulate(best.begin(), best.end(), FixedPoint());
}

// Draws the box now but keeps the result from the player; the id returned is what later gives or
// cancels it.
int64_t PrepareReward(ModelCommandContext& context, CashierModel& cashier, const std::string& box, int32_t pulls) {
    const GachaPull pull{.BoxId = box,
                         .CurrencySource = CurrencySource::TimedMission,
                         .RewardSource = RewardSource::TimedMission,
                         .AmountOfPulls = pulls,
                         .AvailableToPlayer = false};
    return cashier.PullGachabox(context, pull)->Id;
}

}  // namespace

DESCRIBE(TimedMissionModel) {
    InMissions(type).Base<Model>().FIELDS(Random, CurrentMissions, NextMissionSpawnTime, CurrentEscalationChange,
                                          PreviousEscalationType);
}

void TimedMissionModel::Init(const ModelCommandContext& context) {
    Random = RandomModel::FromTime(context.Time);
    CurrentEscalationChange = GetConfig(context.ContentManager).EscalationChance;
}

Shared<TimedMissionProgress> TimedMissionModel::GetMissionProgressByRefId(int64_t refId) const {
    return CurrentMissions.Find([&](const auto& mission) { return mission->RefId == refId; });
}

std::optional<Refusal> TimedMissionModel::MissingMission(int64_t refId) const {
    if (GetMissionProgressByRefId(refId)) return std::nullopt;
    // The ids present go into the message, each followed by a comma: with missions 3 and 5 the
    // list reads "3,5,".
    std::string available;
    for (const auto& mission : CurrentMissions) available += Format("{0},", mission->RefId);
    return Refuse("LOC_ERROR_MISSION_GONE", "No mission found with refid={0} from Available ids:{1}", refId, available);
}

void TimedMissionModel::GenerateNewMissions(const Roster& roster, ModelCommandContext& context, CashierModel& cashier) {
    // A collected mission with an open escalation is kept, and so is a started one whose offer
    // time has passed.
    const auto isOver = [&](const auto& mission) {
        return (mission->IsCollected && mission->EscalationResolved) ||
               (!mission->IsStarted && mission->IsExpired(context.Time));
    };
    // Walks the filtered list, because Discard removes from CurrentMissions.
    for (const auto& mission : CurrentMissions.Where(isOver)) Discard(mission, cashier);
    if (CurrentMissions.Count() >= MaxMissions || context.Time <= NextMissionSpawnTime) return;

    GenerateRandomMission(roster, context, cashier);
    const int64_t cooldown = MinutesToMillis(GetConfig(context.ContentManager).TimedMissionCooldown);
    // The clock restarts even if no mission could be made, so the next attempt waits a full
    // cooldown. On a full board it is 0, and collecting a mission starts it again.
    NextMissionSpawnTime = CurrentMissions.Count() >= MaxMissions ? 0 : context.Time + cooldown;
}

void TimedMissionModel::GenerateRandomMission(const Roster& roster, ModelCommandContext& context,
                                              CashierModel& cashier) {
    const auto candidates = context.ContentManager.Table<TimedMissionsList>().Where(
        [&](const auto& row) { return !EligibleFor(*row, roster).empty(); });
    if (candidates.empty()) return;

    // Rarity serves as a weight: the roll is reduced row by row until it is used up. With weights
    // 10 and 30, a roll of 10 picks the first row, and 11 leaves 1 and picks the second. The
    // predicate changes `roll`, so the rows must be visited in order.
    int32_t totalWeight = 0;
    for (const auto& row : candidates) totalWeight += row->Rarity;
    int32_t roll = Random.GetRandomInRange(0, totalWeight);
    const auto chosen = candidates.Find([&](const auto& row) { return (roll -= row->Rarity) <= 0; });
    GenerateMission(*chosen, roster, context, cashier);
}

void TimedMissionModel::GenerateMission(const TimedMissions& row, const Roster& roster, ModelCommandContext& context,
                                        CashierModel& cashier) {
    const IContentManager& content = context.ContentManager;
    const auto targets = row.Target.empty() ? GetRandomCharacterPool(content, cashier) : List<Shared<Characters>>();
    // The generation never refuses: with nobody to pursue, nothing is on offer.
    if (row.Target.empty() && targets.empty()) return;
    // Created only after the target is certain, so that an early return leaves no mission or drawn
    // reward behind.
    const auto mission = context.ModelService.Create<TimedMissionProgress>();
    mission->MissionTartgetId = row.Target.empty() ? Random.GetRandomElement(targets)->Id : row.Target;
    mission->MissionId = row.Id;
    mission->MissionData = New<TimedMissions>(row);
    mission->EscalationChance = row.EscalationChance;

    // An offer lasts at least twice its own duration: 45 minutes of work with a minimum of 60 stay
    // on offer for 90.
    const int32_t minutesOnOffer = std::max(GetConfig(content).TimedMissionExpirationMin, 2 * row.CompletionTimeMin);
    mission->CreationTime = context.Time;
    mission->Duration = MinutesToMillis(row.CompletionTimeMin);
    mission->ExpirationTime = context.Time + MinutesToMillis(minutesOnOffer);

    const FixedPoint expectedPower = GetExpectedPower(row, roster, content);
    mission->LowBonusTarget = FromPercent(row.LowBonus) * expectedPower;
    mission->HighBonusTarget = FromPercent(row.HighBonus) * expectedPower;

    mission->RewardEntryId = PrepareReward(context, cashier, row.RewardBox, row.NumberOfPulls);
    mission->RewardEntryIdLowBonus = PrepareReward(context, cashier, row.LowBonusRewardBox, row.LowBonusNumberOfPulls);
    mission->RewardEntryIdHighBonus =
        PrepareReward(context, cashier, row.HighBonusRewardBox, row.HighBonusNumberOfPulls);
    CurrentMissions.Add(mission);
}

// The mission is held by value, so it outlives its removal from the list while its ids are read.
// After a collection those ids name rewards that GetRewards has already settled.
void TimedMissionModel::Discard(Shared<TimedMissionProgress> mission, CashierModel& cashier) {
    CurrentMissions.Remove(mission);
    for (const int64_t id : {mission->RewardEntryId, mission->RewardEntryIdLowBonus, mission->RewardEntryIdHighBonus}) {
        cashier.CancelUngivenReward(id);
    }
}

void TimedMissionModel::GetRewards(const ModelCommandContext& context, CashierModel& cashier,
                                   const TimedMissionProgress& mission) {
    const auto settleBonus = [&](int64_t entryId, FixedPoint target) {
        // Reaching the target exactly is enough, and the two bonuses are settled independently.
        // With targets of 500 and 800, a team of 650 gets the base and the low bonus, and the high
        // one is cancelled.
        if (mission.TeamPower >= target) {
            cashier.GiveRewardEntryToPlayer(entryId, context);
        } else {
            cashier.CancelUngivenReward(entryId);
        }
    };
    cashier.GiveRewardEntryToPlayer(mission.RewardEntryId, context);
    settleBonus(mission.RewardEntryIdLowBonus, mission.LowBonusTarget);
    settleBonus(mission.RewardEntryIdHighBonus, mission.HighBonusTarget);
}

bool TimedMissionModel::HasStatBonus(int32_t statId, int32_t amount, const CharacterModel& character) {
    const StatValue* stat = character.StatsModel->Stats->Find(StatName{statId});
    // A character without the stat gets no bonus, even where the required amount is 0.
    return stat && stat->FinalValue() >= amount;
}

FixedPoint TimedMissionModel::GetContribution(const TimedMissions& row, CharacterModel& character,
                                              const IContentManager& content) {
    // The stats call the class a type, and the alignment a class.
    const CharacterStats& stats = *character.StatsModel->Stats;
    const bool hasClass = stats.CharacterType.FinalValue() == row.BonusClassId;
    const bool hasAlignment = stats.CharacterClass.FinalValue() == row.BonusAlignmentId;
    return PowerWithBonuses(row, character, hasClass, hasAlignment, content);
}

// A larger amount takes the slot and pushes the old value down to the next. Putting 40 into {50,
// 30, 10} gives {50, 40, 30}, and the 10 falls out. The list must already be in descending order,
// which equal zeros are.
void TimedMissionModel::AddToTopList(List<FixedPoint>& top, FixedPoint amount) {
    for (FixedPoint& slot : top) {
        if (slot < amount) std::swap(slot, amount);
    }
}

}  // namespace Velmora::Model
