/*
 * Runs the upkeep of all units around one unit's turn. The acting unit goes first and the others
 * follow in field order, with dead ones skipped. The end of a turn closes by recounting taunts and
 * disables.
 */
#include "model/combat/Upkeep.h"

#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model::Upkeep {
namespace {

void CountTauntsAndDisables(const List<Shared<CharacterStats>>& units) {
    for (const Shared<CharacterStats>& unit : units) {
        unit->TauntCount.Value = unit->HasEffectOn(StatName::TauntDuration) ? 1 : 0;
        // A unit's own effect is not counted here: two other units with a matching effect give 2.
        // The taunt count is a mere flag, 1 however many effects there are.
        unit->DisableCount.Value = units.Count([&](const Shared<CharacterStats>& other) {
            return other != unit && other->HasEffectOn(StatName::DisabledDuration, unit.Get());
        });
    }
}

}  // namespace

void StartTurn(const Field& field, int32_t acting) {
    if (CharacterStats& unit = *field.Units[acting]; unit.IsAlive()) {
        unit.GainTurnEnergy();
        unit.UpdateUnitTurnStart(*field.ContextOf(acting), true);
    }
    for (int i = 0; i < field.Units.Count(); ++i) {
        // Life is checked as the loop gets there, so a unit that died earlier in the same upkeep
        // is passed over.
        if (i != acting && field.Units[i]->IsAlive()) field.Units[i]->UpdateUnitTurnStart(*field.ContextOf(i), false);
    }
}

void EndTurn(const Field& field, int32_t acting) {
    if (CharacterStats& unit = *field.Units[acting]; unit.IsAlive()) {
        unit.UpdateUnitTurnEnd(*field.ContextOf(acting));
        unit.TurnCount.Value += 1;
    }
    for (int i = 0; i < field.Units.Count(); ++i) {
        if (i != acting && field.Units[i]->IsAlive()) field.Units[i]->UpdateUnitTurnEnd(*field.ContextOf(i));
    }
    // Comes last because the upkeep above may have changed the effects being counted.
    CountTauntsAndDisables(field.Units);
}

}  // namespace Velmora::Model::Upkeep
