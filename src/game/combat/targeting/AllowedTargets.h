#pragma once

#include "game/combat/director/Actor.h"

// Which skill may be aimed at whom, as the model has announced it.

namespace Velmora::Combat {

void AllowTarget(Actor& attacker, int32_t skillIndex, int32_t targetIndex);

/// False when any of the three is absent, or the attacker is down.
bool IsTargetAvailable(const Shared<Actor>& attacker, const Shared<Actor>& target, const Shared<Model::ISkill>& skill);

}  // namespace Velmora::Combat
