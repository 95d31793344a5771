/*
 * Carries the rules of a turn over to the units' stat blocks. `StartTurn` and `EndTurn` hand the
 * whole field to `Upkeep`, and `ActionUseSkill` pays for a skill, records it and applies it. The
 * skill contexts made here draw their rolls from `CombatRandom`, so the order of calls decides the
 * results.
 */
#include "model/combat/CombatModel.h"
#include "model/combat/Upkeep.h"
#include "model/combat/skills/SkillContext.h"

namespace Velmora::Model {

int32_t CombatModel::GenerateRandomValue() {
    return CombatRandom->GetRandomInRange(0, FixedPoint::Scale);
}

/// The context must not outlive the call in which it is used.
Shared<ISkillContext> CombatModel::AllocateContext(const Unit& user, const Unit& target) {
    return New<SkillContext>([this] { return GenerateRandomValue(); }, PartiesOf(user, target));
}

Upkeep::Field CombatModel::UpkeepField() {
    // These are the battle's own stat blocks, so upkeep changes the units themselves. They keep
    // the order of `Units`, which makes `Unit::Index` valid in the field.
    return {Units.Select([](const Shared<Unit>& unit) { return unit->Stats; }),
            [this](int32_t unit) { return AllocateContext(*Units[unit], *Units[unit]); }};
}

void CombatModel::StartTurn(Unit& unit) {
    if (unit.IsAlive()) unit.LastTurnIndex = TurnIndex;
    Upkeep::StartTurn(UpkeepField(), unit.Index);
}

void CombatModel::EndTurn(Unit& unit) {
    Upkeep::EndTurn(UpkeepField(), unit.Index);
}

void CombatModel::ActionUseSkill(Unit& unit, Move move, bool playerControlled, Recording recording) {
    const Shared<ISkill> skill = unit.Skills[move.SkillIndex];
    // A skill that the unit cannot pay for does nothing and leaves no step; ending the turn is up
    // to the caller.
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
    // Runs the skill through before returning, so that the end of the turn works on its results.
    context->ApplySkill(*skill, true).RunToEnd();
}

}  // namespace Velmora::Model
