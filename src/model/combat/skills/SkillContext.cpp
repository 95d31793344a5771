/*
 * Implements the two kinds of context in which skills run. SkillContext acts on the units
 * directly, while ProxyContext passes the same requests to its callbacks. In both, a nested scope
 * is of the same kind as its parent and inherits its read-only state, so a proxy stays a proxy at
 * any depth.
 */
#include "model/combat/skills/SkillContext.h"

#include "model/character/effects/ISkill.h"
#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

// Takes the action by value, so that it lives in the coroutine's frame until it has run.
Steps OneStep(auto action) {
    action();
    co_yield {};
}

}  // namespace

Steps SkillContext::ApplySkill(const ISkill& skill, bool triggerUseSkill) {
    return skill.Apply(*this, triggerUseSkill);
}

// Rolls no dice: a chance of 0.01 applies the status as surely as 1 does, and only zero or less
// prevents it.
void SkillContext::ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) {
    if (applyChance > 0) effect.Apply(*this);
}

Steps SkillContext::ApplyDamage(const Damage& damage) {
    // Holds the context and a copy of the damage, as the caller's references may be gone by the
    // time the step runs.
    return OneStep([self = Share(this), damage] { CharacterStats::ApplyDamage(*self, damage, false); });
}

Shared<ISkillContext> SkillContext::EnterScope(SkillParties parties, Shared<const ISkill> currentSkill) {
    return Adopt(New<SkillContext>(_random, std::move(parties), IsReadOnly), std::move(currentSkill));
}

Steps ProxyContext::ApplySkill(const ISkill& skill, bool triggerUseSkill) {
    return _callbacks->SkillInvoker(*this, skill, triggerUseSkill);
}

// Passes the chance on unjudged, even when it is 0; the callback decides what it means.
void ProxyContext::ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) {
    _callbacks->StatusEffectApplier(*this, applyChance, effect);
}

Steps ProxyContext::ApplyDamage(const Damage& damage) {
    return OneStep([self = Share(this), damage] { self->_callbacks->StatusEffectDamageApplier(*self, damage); });
}

Shared<ISkillContext> ProxyContext::EnterScope(SkillParties parties, Shared<const ISkill> currentSkill) {
    return Adopt(New<ProxyContext>(_callbacks, std::move(parties), IsReadOnly), std::move(currentSkill));
}

}  // namespace Velmora::Model
