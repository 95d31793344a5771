/*
 * Turns an escalated timed mission into a shared raid whose strength follows the creator's roster.
 * Execute fills a local raid step by step: goals and limits from the content, then multipliers,
 * targets and finally rewards, where the targets depend on the multipliers and the rewards on the
 * goals. One random model seeded from the command's time passes through all the steps, so adding
 * or moving a draw changes what the later ones give. The timed mission is marked as resolved and
 * the raid handed over once everything else has succeeded.
 */
#include "model/missions/raids/CreateHVTMissionCommand.h"

#include "core/SortBy.h"
#include "core/types/Describe.h"
#include "model/Time.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/SocialMissionTables.h"
#include "model/economy/BoxOpener.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {
namespace {

using Raid = HVTMissionSharedModel;

// DrawMultipliers copies this many spread entries and DrawTargets makes one target for each, so
// the configured spread needs at least 3 entries.
constexpr int c_targetCount = 3;
constexpr int c_referenceTeamSize = 4;

// Copies the limits into the raid, so that it carries its own rules and does not look them up
// again. Minutes and seconds become milliseconds here, the unit of the command's time that the
// raid's clock is compared with.
void SetLimits(Raid& raid, const HighValueTargets& row, const Config& config, const MapConfig& map) {
    raid.Duration = MinutesToMillis(row.TimeMins);
    raid.CostType = row.CostType;
    raid.Cost = row.CostAmount;
    raid.MaxAttempts = row.MaxAttempts;
    raid.EscalationsMaxPopWithGuild = config.EscalationsMaxPopWithGuild;
    raid.EscalationsMinPop = config.EscalationsMinPop;
    raid.EscalationsMaxPopNoGuild = config.EscalationsMaxPopNoGuild;
    raid.Expiry = MinutesToMillis(config.HVTExpiryMinutes);
    raid.BattleTurnLimit = config.HVTBattleTurnLimit;
    raid.BattleTimeLimit = SecondsToMillis(config.HVTBattleTimeLimitSecs);
    raid.MaxParticipants = map.HVTMaxPlayerLimit;
    raid.MaxWatchers = map.HVTMaxWatcherLimit;
}

// Health and damage each get one draw between the two ends of their configured range, as a
// percentage: a draw of 90 becomes 0.9. The spread is not drawn; its entries are taken as they
// stand, one for each target.
void DrawMultipliers(Raid& raid, RandomModel& random, const Config& config) {
    const auto draw = [&](const List<int32_t>& range) {
        return FromPercent(random.GetRandomInRange(range[0], range[1]));
    };
    raid.HealthMultiplier = draw(config.GetHVTHealthMultiplier());
    raid.DamageMultiplier = draw(config.GetHVTDamageMultiplier());
    const List<int32_t> spread = config.GetHVTHealthMultiplierSpread();
    for (int i = 0; i < c_targetCount; ++i) raid.HealthMultiplierSpread.Add(FromPercent(spread[i]));
}

// Makes a new record on each call. The creator is entered both as watcher and as participant, and
// the two entries must not share one object, or a change to one would show in the other.
Shared<Raid::Participant> RecordAt(const TimedMissionProgress& origin) {
    const auto record = New<Raid::Participant>();
    record->MapCoordinateX = origin.MapCoordinateX;
    record->MapCoordinateY = origin.MapCoordinateY;
    record->IsMapCoordinatesSet = true;
    return record;
}

/// The mean health of the roster's frailest characters.
FixedPoint GetReferenceHealth(const List<Shared<CharacterModel>>& roster, const IContentManager& content) {
    List<StatValue> healths = roster.Select([&](const auto& character) {
        // A recruit has no stats until they are first needed.
        if (!character->StatsModel->Stats) character->UpdateStats(content);
        return character->StatsModel->Stats->MaxHealth;
    });
    // Sorting puts the lowest values first, so the loop below takes the weakest characters.
    // Healths of 500, 100, 300, 200 and 400 give (100 + 200 + 300 + 400) / 4 = 250.
    SortBy(healths, &StatValue::Value);

    // A roster smaller than the team is averaged over its own size. An empty one would divide by
    // zero, which Check rules out by refusing it.
    const int count = std::min(healths.Count(), c_referenceTeamSize);
    FixedPoint sum;
    for (int i = 0; i < count; ++i) sum += healths[i].FinalValue();
    return sum / count;
}

// Each target is drawn from the whole character table, so the same character can appear twice. A
// temporary character supplies attack and defence, but its health is not used: that comes from the
// roster. With a reference health of 250, a multiplier of 1.2 and a share of 0.5, the target has
// 150. The share scales attack and defence too, so a target with a small share is weaker all
// round.
void DrawTargets(Raid& raid, RandomModel& random, FixedPoint referenceHealth, ModelCommandContext& context) {
    for (const FixedPoint share : raid.HealthMultiplierSpread) {
        const auto row = random.GetRandomElement(context.ContentManager.Table<CharactersList>());
        const auto standIn = CharacterModel::CreateForBattle(context, row->Id, 1, 1);
        standIn->UpdateStats(context.ContentManager);
        const CharacterStats& stats = *standIn->StatsModel->Stats;
        raid.Targets.Add({
            .CharacterID = row->Id,
            .Rarity = standIn->Progression->Rarity,
            .Level = standIn->Progression->Level,
            .MaxHealth = referenceHealth * raid.HealthMultiplier * share,
            .PhysicalDamage = stats.Attack.Value * raid.DamageMultiplier * share,
            .PhysicalDefence = stats.Defence.Value * raid.DamageMultiplier * share,
        });
    }
}

/// Finds every goal's box as well, so that broken content fails the command before it has changed anything.
List<Raid::MissionGoal> ReadGoals(const HighValueTargets& row, const IContentManager& content) {
    // One name serves twice, as the goal's enum value and as the key of its requirements row, so
    // it has to be known in both places.
    const auto goal = [&](const std::string& name, const OptionalText& box, int32_t pulls) {
        RowsOfBox(content, box);
        return Raid::MissionGoal{
            .GoalID = ParseEnumName<Raid::GoalId>(name),
            .GachaBox = box,
            .GachaPulls = pulls,
            .Exclusive = content.Table<MissionRequirementsList>().Get(name)->Exclusive,
            .Claimed = List<Guid>(),
        };
    };
    // The order matters: a goal's position here is the index by which the raid's methods address
    // it.
    return {goal(row.Mission1, row.GachaBox1, row.ItemsGained1), goal(row.Mission2, row.GachaBox2, row.ItemsGained2),
            goal(row.Mission3, row.GachaBox3, row.ItemsGained3), goal(row.Mission4, row.GachaBox4, row.ItemsGained4)};
}

// Rolls each goal's rewards at creation and keeps the random state they came from next to them.
void PrepareRewards(Raid& raid, RandomModel& random, ModelCommandContext& context, CashierModel& cashier) {
    for (Raid::MissionGoal& goal : raid.MissionsGoals) {
        goal.RandomState = random.State;
        goal.Rewards = cashier.PullGachabox(context, {.BoxId = goal.GachaBox,
                                                      .CurrencySource = CurrencySource::HighValueTarget,
                                                      .RewardSource = RewardSource::HighValueTarget,
                                                      .AmountOfPulls = goal.GachaPulls,
                                                      .AvailableToPlayer = false,
                                                      .RandomState = goal.RandomState});
        // The pull is given a copy of the state and does not advance this model. Without this step
        // each goal would start from the same state, and goals with equal boxes and pulls would
        // roll alike.
        random.Next(1);  // on to another state for the next goal
    }
}

}  // namespace

DESCRIBE(CreateHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(TimedMission, Characters, Player, Cashier, CreatorGuildSpacesLeft);
}

bool CreateHVTMissionCommand::IsDue() const {
    return TimedMission->IsEscalatingTo(TimedMissionProgress::EscalationTypes::HighValueTarget);
}

// An empty roster matters only when a raid is due; for other missions the command is accepted and
// Execute returns without doing anything.
std::optional<Refusal> CreateHVTMissionCommand::Check(const CheckContext&) const {
    if (IsDue() && Characters->Inventory.empty())
        return Refuse("LOC_ERROR_RAID_NO_ROSTER", "A raid needs a roster to be measured by");
    return std::nullopt;
}

void CreateHVTMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    if (!IsDue()) return;
    const IContentManager& content = context.ContentManager;
    const Config& config = GetConfig(content);
    RandomModel random = RandomModel::FromTime(context.Time);
    const auto row = random.GetRandomElement(content.Table<HighValueTargetsList>());

    Raid raid;
    raid.Creator = context.PublicId;
    raid.CreatorGuild = Player->GuildId;
    raid.CreatorGuildSpacesLeft = CreatorGuildSpacesLeft;
    // This is not the start of the raid's clock: the time remaining is counted from StartTime,
    // which is not set here.
    raid.CreationTime = context.Time;
    raid.Watchers.Add(raid.Creator, RecordAt(*TimedMission));
    raid.Participants.Add(raid.Creator, RecordAt(*TimedMission));
    // Comes before the steps that reach outside the local raid, such as updating the roster's
    // stats and pulling boxes.
    raid.MissionsGoals = ReadGoals(*row, content);
    SetLimits(raid, *row, config, *content.Table<MapConfigList>().First());

    DrawMultipliers(raid, random, config);
    raid.LocationID = random.GetRandomElement(row->GetBattleScenes());
    DrawTargets(raid, random, GetReferenceHealth(Characters->Inventory, content), context);
    PrepareRewards(raid, random, context, *Cashier);

    // Left until all draws and pulls are done, so an exception in one of them leaves the
    // escalation unresolved.
    TimedMission->EscalationResolved = true;
    context.CreateSharedModel(raid);
}

}  // namespace Velmora::Model
