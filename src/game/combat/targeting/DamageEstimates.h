#pragma once

#include "game/combat/director/Actor.h"

namespace Velmora::Combat {

void ClearEstimates(const List<Shared<Actor>>& actors);

/// Gives each actor the `DamageEstimate` and `EnergyEstimate` of a skill: only what is certain, and nothing critical.
/// It is tried on copies of the stat blocks, since even a trial dispels statuses and pays for reactions.
void UpdateDamageEstimates(const List<Shared<Actor>>& actors, const Actor& attacker, const Actor& target,
                           const Model::ISkill& skill);

}  // namespace Velmora::Combat
