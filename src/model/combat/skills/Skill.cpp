/*
 * Decides whether a skill can be paid for and whether it would affect anyone, charges its energy,
 * and makes deep copies.
 */
#include "model/combat/skills/Skill.h"

#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {

// The extra energy counts for this question only. With a cost of 3, energy 2 and 1 extra the
// answer is yes, yet ApplyEnergyCost, which passes no extra, would still refuse.
bool Skill::CanApplyEnergyCost(const CharacterStats& user, FixedPoint extraEnergy) const {
    return EnergyCost() <= user.Energy + extraEnergy;
}

bool Skill::ApplyEnergyCost(CharacterStats& user) const {
    if (!CanApplyEnergyCost(user)) return false;
    // The upper bound matters for a negative cost, which gives energy back: 9 of 10 with a cost of
    // -2 ends at 10.
    user.Energy.Value = FixedPoint::Clamp(user.Energy.Value - EnergyCost(), user.Energy.MinValue, user.MaxEnergy);
    return true;
}

int32_t Skill::GetMaxTargetCount() const {
    int32_t most = 0;
    for (const SkillEffect& effect : _effects) most = std::max(most, effect.MaxTargetCount);
    return most;
}

bool Skill::CanApplyAnyEffect(const SkillParties& parties) const {
    return parties.User->IsAlive() && _effects.Any([&](const SkillEffect& effect) { return effect.CanApply(parties); });
}

void Skill::CopyFrom(const ISkill& source, const SkillChain& inProgress) {
    // Entering the source before its effects are copied lets the chain notice a skill that comes
    // up again inside itself.
    const SkillChain chain = inProgress.Enter(source);
    _traits = {source.Id(),         source.ReplaceId(), source.Trigger(),
               source.EnergyCost(), source.Sequence(),  source.PrimaryTarget()};
    _effects = source.Effects().Select([&](const SkillEffect& effect) {
        SkillEffect copy;
        copy.CopyFrom(effect, chain);
        // Points the copied statuses at the graph of this skill, not at that of the source.
        for (StatusEffect& status : copy.ApplyStatusEffects) status.Graph = Graph;
        return copy;
    });
}

}  // namespace Velmora::Model
