/*
 * Keeps a pooled text on screen for a set time, then releases it, and gives derived effects their
 * placing and number format.
 */
#include "game/combat/numbers/CombatEffect.h"

#include <cmath>

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"

namespace Velmora::Combat {

using namespace Engine;

DESCRIBE(CombatEffect) {
    type.Base<Component>().Abstract().FIELDS(_duration).REQUIRED_FIELDS(_containerPos, _slots);
}

void CombatEffect::OnCreateInstance() {
    PooledBehaviour::OnCreateInstance();
    // Set anew at each handing out, since instances are used again.
    _endTime = Time::Now() + _duration;
}

void CombatEffect::OnUpdate() {
    if (Time::Now() > _endTime) Release();
}

void CombatEffect::Place(Vec3 position, int positionIndex) {
    Owner().SetPosition(position);
    // Wraps round: with 4 slots, index 5 takes slot 1.
    _containerPos->SetOffset(_slots[Remainder(positionIndex, _slots.Count())]);
}

std::string CombatEffect::FPString(Lumo::Sdk::FixedPoint amount) {
    // Halves round away from zero and the sign is dropped: -2.5 gives "3".
    return std::to_string(std::llround(std::abs(amount.ToDouble())));
}

}  // namespace Velmora::Combat
