#include "model/combat/CombatModel.h"
#include "model/combat/skills/SkillContext.h"

namespace Velmora::Model {

int32_t CombatModel::GenerateRandomValue() {
    return CombatRandom->GetRandomInRange(0, FixedPoint::Scale);
}

/// The context must not outlive the call in which it is used.
Shared<ISkillContext> CombatModel::AllocateContext(const Unit& user, const Unit& target) {
    return New<SkillContext>([this] { return GenerateRandomValue(); }, PartiesOf(user, target));
}

void CombatModel::StartTurn(Unit& unit) {
    if (unit.IsAlive()) {
        unit.Stats->GainTurnEnergy();
        unit.LastTurnIndex = TurnIndex;
        unit.Stats->UpdateUnitTurnStart(*AllocateContext(unit, unit), true);
    }
    for (const Shared<Unit>& other : Units) {
        if (other != &unit && other->IsAlive())
            other->Stats->UpdateUnitTurnStart(*AllocateContext(*other, *other), false);
    }
}

void CombatModel::EndTurn(Unit& unit) {
    if (unit.IsAlive()) {
        unit.Stats->UpdateUnitTurnEnd(*AllocateContext(unit, unit));
        unit.Stats->TurnCount.Value += 1;
    }
    for (const Shared<Unit>& other : Units) {
        if (other != &unit && other->IsAlive()) other->Stats->UpdateUnitTurnEnd(*AllocateContext(*other, *other));
    }
    CountTauntsAndDisables();
}

void CombatModel::CountTauntsAndDisables() {
    for (const Shared<Unit>& unit : Units) {
        CharacterStats& stats = *unit->Stats;
        stats.TauntCount.Value = stats.HasEffectOn(StatName::TauntDuration) ? 1 : 0;
        stats.DisableCount.Value = Units.Count([&](const Shared<Unit>& other) {
            return other != unit && other->Stats->HasEffectOn(StatName::DisabledDuration, &stats);
        });
    }
}

void CombatModel::ActionUseSkill(Unit& unit, Move move, bool playerControlled, Recording recording) {
    const Shared<ISkill> skill = unit.Skills[move.SkillIndex];
    if (!skill->CanApplyEnergyCost(*unit.Stats)) return;
    // The target index may come from a command, so it is looked up before anything changes.
    const Shared<ISkillContext> context = AllocateContext(unit, *Units[move.TargetIndex]);

    skill->ApplyEnergyCost(*unit.Stats);
    if (recording == Recording::On) {
        Record({.Type = ActionType::UnitSkill,
                .UnitIndex = unit.Index,
                .SkillIndex = move.SkillIndex,
                .TargetIndex = move.TargetIndex,
                .PlayerControlled = playerControlled});
    }
    context->ApplySkill(*skill, true).RunToEnd();
}

}  // namespace Velmora::Model
