/*
 * The commands by which a player acts on a battle. Their `Check` methods give the reason for a
 * refusal without changing anything, and their `Execute` methods call the battle, which records
 * the steps. `UseSkillCommand` makes the player's move and lets the clock run to its next stop;
 * the autoplay commands switch who controls the sides. Ending and clearing merely drop the battle
 * from the root model, and `OverrideAICombatCommand` addresses the battle itself rather than the
 * root.
 */
#include "model/combat/commands/BattleCommands.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {
namespace {

using BattleType = VelmoraModel::CombatMissionType;

/// The turn that reaches the limit is lost before it is played.
bool IsOutOfTurnsOrTime(const CombatModel& combat, int32_t turn, int64_t now) {
    // A limit of 0 means none. With `MaxTurnCount` at 10, turns 1 to 9 are played and the tenth is
    // lost.
    return (combat.MaxTurnCount != 0 && turn >= combat.MaxTurnCount) ||
           (combat.MaxTime != 0 && now - combat.StartTime >= combat.MaxTime);
}

}  // namespace

DESCRIBE(AdvanceCombatCommand) {
    type.Base<CombatCommand>();
}

std::optional<Refusal> AdvanceCombatCommand::Check(const CheckContext&) const {
    return RefuseWithoutBattle();
}

void AdvanceCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    // Carries on from the last stop, until the battle needs the player again, pauses or ends.
    Battle().AdvanceCombat(context, *Velmora->Cashier);
}

DESCRIBE(UseSkillCommand) {
    type.Base<CombatCommand>().FIELDS(TargetIndex, SkillIndex);
}

UseSkillCommand::UseSkillCommand(ModelRef<VelmoraModel> root, int32_t targetIndex, int32_t skillIndex,
                                 OptionalText originatorName)
    : CombatCommand(root), TargetIndex(targetIndex), SkillIndex(skillIndex) {
    OriginatorName = std::move(originatorName);
}

std::optional<Refusal> UseSkillCommand::Check(const CheckContext& context) const {
    // Having no battle is no ground for refusal here, as the execution then does nothing.
    if (!Velmora->Combat) return std::nullopt;
    const CombatModel& combat = Battle();
    // Looks one turn ahead because the execution raises `TurnCount` before it tests the limit. The
    // two must agree: past the limit the move is never played, so its target does not matter.
    if (IsOutOfTurnsOrTime(combat, combat.TurnCount + 1, context.Time)) return std::nullopt;
    // Any other move passes the turn, but a target must be a unit.
    if (TargetIndex == -1 || !combat.AwaitsMoveWith(SkillIndex) || combat.Units.HasIndex(TargetIndex)) {
        return std::nullopt;
    }
    return Refuse<ArgumentOutOfRangeException>("LOC_ERROR_NO_SUCH_TARGET", "Index {0} is out of range for {1} items.",
                                               TargetIndex, combat.Units.Count());
}

void UseSkillCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    if (!Velmora->Combat) return;
    CombatModel& combat = Battle();
    // Every use of this command counts as a turn, even when the move turns out not to be allowed.
    ++combat.TurnCount;
    if (IsOutOfTurnsOrTime(combat, combat.TurnCount, context.Time)) {
        // Ends here, without letting the clock run on after the defeat.
        combat.ActionDefeat(context, *Velmora->Cashier);
        return;
    }
    combat.PerformPlayerSkill(TargetIndex, SkillIndex);
    // The player's turn is over by now, so the other units play until the next stop.
    combat.AdvanceCombat(context, *Velmora->Cashier);
}

DESCRIBE(ForfeitCombatCommand) {
    type.Base<CombatCommand>();
}

std::optional<Refusal> ForfeitCombatCommand::Check(const CheckContext&) const {
    // Tested ahead of the missing battle, so this mission type gets its own message whether or not
    // a battle is running.
    if (Velmora->CurrentBattleType == BattleType::FTUEBattle) {
        return Refuse("LOC_ERROR_NO_FORFEIT", "Trying to forfeit a FTUE Battle");
    }
    return RefuseWithoutBattle();
}

void ForfeitCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    Battle().ActionForfeit(context, *Velmora->Cashier);
}

DESCRIBE(EndCombatCommand) {
    type.Base<CombatCommand>();
}

void EndCombatCommand::ExecuteCombatCommand(ModelCommandContext&) {
    // Only the root's hold on the battle is dropped; no step is recorded and no outcome is
    // decided.
    Velmora->Combat = nullptr;
}

DESCRIBE(ClearCombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora);
}

ClearCombatCommand::ClearCombatCommand(ModelRef<VelmoraModel> root) : Velmora(root) {}

// Based on `ModelCommand` rather than `CombatCommand`, and harmless to repeat: with no battle, the
// assignment changes nothing.
void ClearCombatCommand::Execute(ModelCommandContext&) {
    Velmora->Combat = nullptr;
}

DESCRIBE(StartAutoplayCommand) {
    type.Base<CombatCommand>();
}

std::optional<Refusal> StartAutoplayCommand::Check(const CheckContext& context) const {
    // The refusals go from the mission type to the player's level to the missing battle, and the
    // first that applies is the one reported.
    if (Velmora->CurrentBattleType == BattleType::HVTMission) {
        return Refuse("LOC_ERROR_NO_AUTOPLAY", "Autoplay not available in HVT missions");
    }
    const int32_t level = Velmora->Player->Level;
    if (auto refusal =
            PlayerLevelFeatures::FeatureRefusal(context.ContentManager, LevelupFeature::BattleSpeed, level)) {
        return refusal;
    }
    return RefuseWithoutBattle();
}

void StartAutoplayCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    // Plays at most up to the next `AutoplaySync` step, and a further call of `AdvanceCombat`
    // carries on from there.
    Battle().AdvanceAfterAutoplay(context, *Velmora->Cashier);
}

DESCRIBE(EndAutoplayCommand) {
    type.Base<CombatCommand>();
}

std::optional<Refusal> EndAutoplayCommand::Check(const CheckContext&) const {
    return RefuseWithoutBattle();
}

void EndAutoplayCommand::ExecuteCombatCommand(ModelCommandContext&) {
    // Records both changes but does not move the clock. The player's next unit that is able to act
    // and not confused will stop for input once the battle advances.
    Battle().ActionChangeTeamControl(Team::Player, true);
    Battle().ActionChangeTeamControl(Team::Enemy, false);
}

DESCRIBE(OverrideAICombatCommand) {
    type.Base<ModelCommand>()
        .FIELDS(CombatModel)
        .Field("targetIndex", &OverrideAICombatCommand::TargetIndex)
        .Field("skillIndex", &OverrideAICombatCommand::SkillIndex);
}

OverrideAICombatCommand::OverrideAICombatCommand(ModelRef<class CombatModel> combat, int32_t targetIndex,
                                                 int32_t skillIndex)
    : CombatModel(combat), TargetIndex(targetIndex), SkillIndex(skillIndex) {}

void OverrideAICombatCommand::Execute(ModelCommandContext&) {
    // If the reference no longer leads to a battle, the command has no effect. Otherwise the move
    // waits in the AI until `ChooseAiMove` next asks for one, and an index of -1 keeps it waiting.
    if (const auto combat = CombatModel.Ref()) combat->CombatAI->Override({TargetIndex, SkillIndex});
}

}  // namespace Velmora::Model
