#pragma once

#include "model/character/effects/ISkillContext.h"

/// What the start and the end of a turn do to the units, in the battle and again on its screen.
namespace Velmora::Model::Upkeep {

struct Field {
    /// In the order of the battle's units.
    List<Shared<CharacterStats>> Units;
    /// A context in which the unit of that index is both user and target.
    std::function<Shared<ISkillContext>(int32_t)> ContextOf;
};

void StartTurn(const Field& field, int32_t acting);
void EndTurn(const Field& field, int32_t acting);

}  // namespace Velmora::Model::Upkeep
