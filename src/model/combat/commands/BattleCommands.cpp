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
    return (combat.MaxTurnCount != 0 && turn >= combat.MaxTurnCount) ||
           (combat.MaxTime != 0 && now - combat.StartTime >= combat.MaxTime);
}

}  // namespace

DESCRIBE(AdvanceCombatCommand) {
    type.Base<CombatCommand>();
}

void AdvanceCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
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

void UseSkillCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    if (!Velmora->Combat) return;
    CombatModel& combat = Battle();
    const int32_t turn = combat.TurnCount + 1;
    if (IsOutOfTurnsOrTime(combat, turn, context.Time)) {
        combat.ActionDefeat(context, *Velmora->Cashier);
    } else {
        combat.PerformPlayerSkill(TargetIndex, SkillIndex);
        combat.AdvanceCombat(context, *Velmora->Cashier);
    }
    // Last, so that a refused move does not count.
    combat.TurnCount = turn;
}

DESCRIBE(ForfeitCombatCommand) {
    type.Base<CombatCommand>();
}

void ForfeitCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    if (Velmora->CurrentBattleType == BattleType::FTUEBattle) throw Exception("Trying to forfeit a FTUE Battle");
    Battle().ActionForfeit(context, *Velmora->Cashier);
}

DESCRIBE(EndCombatCommand) {
    type.Base<CombatCommand>();
}

void EndCombatCommand::ExecuteCombatCommand(ModelCommandContext&) {
    Velmora->Combat = nullptr;
}

DESCRIBE(ClearCombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora);
}

ClearCombatCommand::ClearCombatCommand(ModelRef<VelmoraModel> root) : Velmora(root) {}

void ClearCombatCommand::Execute(ModelCommandContext&) {
    Velmora->Combat = nullptr;
}

DESCRIBE(StartAutoplayCommand) {
    type.Base<CombatCommand>();
}

void StartAutoplayCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    if (Velmora->CurrentBattleType == BattleType::HVTMission) throw Exception("Autoplay not available in HVT missions");
    PlayerLevelFeatures::RequireFeature(context.ContentManager, LevelupFeature::BattleSpeed, Velmora->Player->Level);
    Battle().AdvanceAfterAutoplay(context, *Velmora->Cashier);
}

DESCRIBE(EndAutoplayCommand) {
    type.Base<CombatCommand>();
}

void EndAutoplayCommand::ExecuteCombatCommand(ModelCommandContext&) {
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
    if (const auto combat = CombatModel.Ref()) combat->CombatAI->Override({TargetIndex, SkillIndex});
}

}  // namespace Velmora::Model
