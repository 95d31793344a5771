/*
 * Hands skill effects and the removal of statuses on to `CharacterStats` and `StatusEffect`, and
 * links new scopes to the context that opened them.
 */
#include "model/character/effects/ISkillContext.h"

#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {

Steps ISkillContext::ApplySkillEffect(const SkillEffect& effect, FixedPoint baseApplyChance,
                                      EffectCallbacks callbacks) {
    return CharacterStats::ApplySkillEffect(Share(this), effect, baseApplyChance, std::move(callbacks));
}

void ISkillContext::UnapplyStatusEffect(const StatusEffect& effect) {
    effect.Unapply(*this);
}

Shared<ISkillContext> ISkillContext::Adopt(Shared<ISkillContext> scope, Shared<const ISkill> currentSkill) {
    // Only the new scope is changed, so one context can open several: at depth 0, each of them
    // gets depth 1.
    scope->ApplyDepth = ApplyDepth + 1;
    scope->Parent = Share(this);
    scope->CurrentSkill = std::move(currentSkill);
    return scope;
}

}  // namespace Velmora::Model
