/*
 * Keeps, for each attacker, a bit mask per target index in which each bit stands for a skill
 * index; AllowTarget sets the bits and IsTargetAvailable tests them.
 */
#include "game/combat/targeting/AllowedTargets.h"

namespace Velmora::Combat {
namespace {

uint32_t BitOf(int32_t skillIndex) {
    return 1u << (skillIndex & 31);
}

}  // namespace

void AllowTarget(Actor& attacker, int32_t skillIndex, int32_t targetIndex) {
    attacker.AllowedTargets.GetOrAdd(targetIndex) |= BitOf(skillIndex);
}

bool IsTargetAvailable(const Shared<Actor>& attacker, const Shared<Actor>& target, const Shared<Model::ISkill>& skill) {
    if (!attacker || !target || !skill || !attacker->IsAlive()) return false;
    const int32_t skillIndex = attacker->AvailableSkills.IndexOf(skill);
    // IndexOf gives a negative index for a skill the attacker does not hold. The range test must
    // come first, as BitOf would turn -1 into bit 31.
    return skillIndex >= 0 && (attacker->AllowedTargets.ValueOr(target->Index) & BitOf(skillIndex)) != 0;
}

}  // namespace Velmora::Combat
