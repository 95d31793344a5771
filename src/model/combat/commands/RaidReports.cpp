/*
 * Carries damage between the players of a raid. After a battle command, Publish sends the health
 * lost and the goals met to the shared raid model. There the shared command books both for the
 * sender and, for every player but the sender, forwards the damage as a trusted command into that
 * player's own battle. When a battle ends, a second pair of commands turns the sender's damage not
 * yet scored into a score.
 */
#include "model/combat/commands/RaidReports.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/CombatCommand.h"
#include "service/commands/Services.h"

namespace Velmora::Model {
namespace {

using GoalId = HVTMissionSharedModel::GoalId;

// The health lists have this length and are indexed by IndexWithinTeam, so the enemies of a raid
// battle must have indexes 0 to 2.
constexpr int c_targetCount = 3;

/// Null unless the root is in a raid battle whose sides are set up.
CombatModel* RaidBattleOf(const VelmoraModel& root) {
    const bool isRaid = root.CurrentBattleType == VelmoraModel::CombatMissionType::HVTMission;
    return isRaid && root.Combat && root.Combat->Teams.HasIndex(Team::Enemy) ? root.Combat.Get() : nullptr;
}

void AddOnce(List<GoalId>& goals, GoalId goal) {
    if (!goals.Contains(goal)) goals.Add(goal);
}

// Looks at the enemy's state after the command, not at what caused it. An ailment that lasts is
// therefore reported again by later commands, and AddOnce keeps it from being booked twice.
void AddAilmentGoals(List<GoalId>& goals, const CharacterStats& enemy) {
    if (enemy.IsConfused()) AddOnce(goals, GoalId::Raid_Confuse);
    if (enemy.IsDisabled()) AddOnce(goals, GoalId::Raid_Stun);
    for (const auto& status : enemy.ActiveStatusEffects().InUse()) {
        if (status->CombinedStats.Contains(StatName::DamageOverTime)) AddOnce(goals, GoalId::Raid_DoT);
        for (const StatListEntry& entry : status->CombinedStats.Entries) {
            // Only a loss of speed counts: an entry of -10 meets the goal, one of +10 does not.
            if (entry.Name == StatName::Speed && entry.Value < 0) AddOnce(goals, GoalId::Raid_Slow);
        }
    }
}

}  // namespace

Shared<HVTMissionSharedModel> RaidOf(SharedCommandContext& context, const ISharedCommand& command) {
    if (const auto raid = context.SharedModel.As<HVTMissionSharedModel>()) return raid;
    context.LumoContext().LoggingService().Error([&] {
        return Format("{0}: Public id: {1} Shared model id: {2} Sender id:{3} Shared model is wrong type ",
                      command.GetType().Name(), context.PublicId, context.SharedModelId, context.SenderId);
    });
    return nullptr;
}

DESCRIBE(HVTCombatActionCommandSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(EnemyHealthChange, OriginatorName, GoalsCompleted);
}

List<FixedPoint> HVTCombatActionCommandSharedCommand::MeasureHealth(const VelmoraModel& root) {
    List<FixedPoint> health(c_targetCount);
    if (const CombatModel* battle = RaidBattleOf(root)) {
        for (const auto& enemy : battle->Teams[Team::Enemy].Units) {
            health[enemy->IndexWithinTeam] = enemy->Stats->Health;
        }
    }
    return health;
}

void HVTCombatActionCommandSharedCommand::Publish(ModelCommandContext& context, const VelmoraModel& root,
                                                  const List<FixedPoint>& healthBefore,
                                                  const OptionalText& originatorName) {
    const CombatModel* battle = RaidBattleOf(root);
    if (!battle) return;

    HVTCombatActionCommandSharedCommand report;
    report.OriginatorName = originatorName;
    List<FixedPoint>& lost = report.EnemyHealthChange.emplace(c_targetCount);
    List<GoalId>& goals = report.GoalsCompleted.emplace();
    for (const Shared<Unit>& enemy : battle->Teams[Team::Enemy].Units) {
        const int32_t target = enemy->IndexWithinTeam;
        const FixedPoint health = enemy->Stats->Health;
        // Positive for damage, negative for healing: from 100 to 70 gives 30, from 70 to 100 gives
        // -30.
        lost[target] = healthBefore[target] - health;
        // The change in health is required so that a target already down is not credited again: 70
        // to 0 counts, 0 to 0 does not.
        if (lost[target] != 0 && health <= 0) AddOnce(goals, GoalId::Raid_Convict);
        AddAilmentGoals(goals, *enemy->Stats);
    }
    context.PublishCommand(battle->HVTMissionId, report);
}

void HVTCombatActionCommandSharedCommand::Execute(SharedCommandContext& context) {
    const Shared<HVTMissionSharedModel> raid = RaidOf(context, *this);
    if (!raid) return;

    // Contributed before the sender's entry is looked for, as on every other copy of the raid.
    raid->ContributeToMission(context.SenderId, *EnemyHealthChange);
    auto& completed = raid->Participants.At(context.SenderId)->SpecialGoalsCompleted;
    // The list is absent until the sender's first report, and goals from later reports are added
    // to the same list.
    if (!completed) completed.emplace();
    for (const GoalId goal : GoalsCompleted.value_or(List<GoalId>())) AddOnce(*completed, goal);
    // Tested after the contribution above, so the raid's health already includes this report's
    // damage.
    if (raid->GetCurrentHealth() <= 0) AddOnce(*completed, GoalId::Raid_FinalBlow);
    // The sender's own battle lost this health when the command ran there, so forwarding it back
    // would take it off twice.
    if (context.SenderId != context.PublicId) Forward(context);
}

void HVTCombatActionCommandSharedCommand::Forward(SharedCommandContext& context) const {
    CombatHVTActionTrustedCommand damage;
    damage.OriginatorId = context.SenderId;
    damage.OriginatorName = OriginatorName;
    damage.HVTId = context.SharedModelId;
    damage.EnemyHealthChange = EnemyHealthChange;
    context.SendTrustedCommand(damage, true);
}

DESCRIBE(CombatHVTActionTrustedCommand) {
    type.Base<TrustedCommand>().FIELDS(OriginatorId, OriginatorName, HVTId, EnemyHealthChange);
}

void CombatHVTActionTrustedCommand::Execute(ModelCommandContext& context) {
    const Shared<VelmoraModel> root = CombatModel::RootOf(context);
    CombatModel* battle = root ? RaidBattleOf(*root) : nullptr;
    // Damage is dropped when this player fights no raid, fights another one, or has not yet taken
    // over the raid's health. In the last case SyncWithRaid would overwrite it anyway.
    if (!battle || battle->HVTMissionId != HVTId || !battle->HVTSynced) return;
    battle->ActionHVTDamage(OriginatorId, OriginatorName, HVTId, EnemyHealthChange);
}

std::optional<Refusal> RefuseFewerTargetsThan(int32_t enemies,
                                              const Optional<List<HVTMissionSharedModel::Target>>& targets) {
    // Spare targets do no harm: three enemies pass with three or four targets and are refused with
    // two.
    if (targets->Count() >= enemies) return std::nullopt;
    return Refuse<ArgumentException>(NoBattle, "Too few raid targets");
}

DESCRIBE(EndHVTCombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora);
}

void EndHVTCombatCommand::Execute(ModelCommandContext& context) {
    // The raid's id is read from the battle itself, which is why the battle must still be there
    // when this runs.
    if (!Velmora->Combat || Velmora->Combat->HVTMissionId.IsEmpty()) return;
    EndHVTCombatSharedCommand end;
    end.Velmora = Velmora;
    context.PublishCommand(Velmora->Combat->HVTMissionId, end);
}

DESCRIBE(EndHVTCombatSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Velmora);
}

void EndHVTCombatSharedCommand::Execute(SharedCommandContext& context) {
    const Shared<HVTMissionSharedModel> raid = RaidOf(context, *this);
    if (!raid) return;
    Optional<List<FixedPoint>>& scores = raid->Participants.At(context.SenderId)->TopScores;
    if (!scores) scores.emplace();

    // Earlier scores are taken off the sender's total, and the rest is this battle's score. With
    // 250 contributed and scores of 100 and 80, it adds 70. Afterwards the scores sum to the total
    // again, so a battle without damage adds 0. They stay in the order of the battles, not sorted
    // by size.
    FixedPoint unscored = raid->GetContributedAmount(context.SenderId);
    for (const FixedPoint score : *scores) unscored -= score;
    scores->Add(unscored);
}

}  // namespace Velmora::Model
