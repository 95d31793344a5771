/*
 * Declares the contexts through which skills reach the battle. Skill code sees only the
 * ISkillContext interface, so the same effects can change real units or merely be reported to
 * callbacks. Which of the two happens is fixed by the context that the outermost skill is given,
 * since nested scopes come from EnterScope of their parent.
 */
#pragma once

#include "model/character/effects/ISkillContext.h"

namespace Velmora::Model {

/// Gives numbers from 0 to 65536, both included.
using RandomGenerator = std::function<int32_t()>;

/// The context of the real battle: what is applied changes the units.
class SkillContext final : public ISkillContext {
public:
    // A read-only context makes random targeting spread its chance over all candidates instead of
    // drawing numbers.
    SkillContext(RandomGenerator random, SkillParties parties, bool isReadOnly = false)
        : ISkillContext(std::move(parties), isReadOnly), _random(std::move(random)) {}

    int32_t RandomInt() override { return _random(); }
    Steps ApplySkill(const ISkill& skill, bool triggerUseSkill) override;
    void ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) override;
    Steps ApplyDamage(const Damage& damage) override;
    Shared<ISkillContext> EnterScope(SkillParties parties, Shared<const ISkill> currentSkill = nullptr) override;

private:
    // EnterScope copies this function into each nested scope, so it must refer to shared state if
    // all scopes are to draw from one sequence.
    RandomGenerator _random;
};

/// A context that hands nested skills, statuses and damage to its creator: for estimates, previews and replays.
class ProxyContext final : public ISkillContext {
public:
    // A callback must be set before it is needed, because calling an empty std::function throws.
    // Each one receives the scope that made the request, which names the user and target
    // concerned.
    struct Callbacks {
        RandomGenerator Random;
        std::function<Steps(ISkillContext&, const ISkill&, bool triggerUseSkill)> SkillInvoker;
        std::function<void(ISkillContext&, FixedPoint applyChance, const StatusEffect&)> StatusEffectApplier;
        std::function<void(ISkillContext&, const Damage&)> StatusEffectDamageApplier;
    };

    ProxyContext(Shared<const Callbacks> callbacks, SkillParties parties, bool isReadOnly)
        : ISkillContext(std::move(parties), isReadOnly), _callbacks(std::move(callbacks)) {}

    int32_t RandomInt() override { return _callbacks->Random(); }
    Steps ApplySkill(const ISkill& skill, bool triggerUseSkill) override;
    void ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) override;
    Steps ApplyDamage(const Damage& damage) override;
    Shared<ISkillContext> EnterScope(SkillParties parties, Shared<const ISkill> currentSkill = nullptr) override;

private:
    // Shared by all nested scopes, so they use one generator and one set of callbacks.
    Shared<const Callbacks> _callbacks;
};

}  // namespace Velmora::Model
