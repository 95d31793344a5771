/*
 * Reads the battle's recorded steps back in order: the caller keeps the index, and `DequeueAction`
 * copies out the step there and moves the index on.
 */
#include "model/combat/TurnAction.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Model {

DESCRIBE(TurnAction) {
    type.FIELDS(Type, TeamIndex, UnitIndex, SkillIndex, TargetIndex, WaveIndex, WaveCount, Random, PlayerControlled,
                CharacterId, SkillId, CharacterStats, Skills, UnitLevel, UnitRarity, HVTOriginatorId, HVTOriginatorName,
                HVTId, HVTEnemyHealthChange);
}

bool CombatModel::IsNextAction(int32_t index, ActionType type) const {
    return TurnActions.HasIndex(index) && TurnActions[index].Type == type;
}

bool CombatModel::DequeueAction(int32_t& index, TurnAction& action) {
    if (index >= TurnActions.Count()) return false;
    // Reading the flag clears it, so the jump happens once. Without a Forfeit ahead the scan ends
    // on the last step, which keeps the lookup below in range.
    if (std::exchange(_isActionForfeitInQueue, false)) {
        while (index < TurnActions.Count() - 1 && !IsNextAction(index, ActionType::Forfeit)) ++index;
    }
    action = TurnActions[index];
    ++index;
    return true;
}

}  // namespace Velmora::Model
