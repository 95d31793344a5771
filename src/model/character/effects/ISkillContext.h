#pragma once

#include "model/Sdk.h"
#include "model/character/effects/Steps.h"

namespace Velmora::Model {

class CharacterStats;
class ISkill;
class ISkillContext;
class SkillEffect;
class StatsTeam;
class StatusEffect;
struct Damage;

/// Who applies something to whom. Any of the five may be absent.
struct SkillParties {
    Shared<CharacterStats> User;
    Shared<StatsTeam> UserTeam;
    Shared<CharacterStats> Target;
    Shared<StatsTeam> TargetTeam;
    Shared<StatsTeam> NonTargetTeam;

    /// The same encounter as the target sees it.
    SkillParties Reversed() const {
        return {Target, TargetTeam, User, UserTeam, Target == User ? NonTargetTeam : TargetTeam};
    }
};

/// How a status that lands on a context's target reports back to the skill being applied.
struct EffectCallbacks {
    std::function<Steps(ISkillContext&)> OnTriggerHit;
    std::function<void(ISkillContext&, const Damage&)> OnDamageApplied;
};

/// The setting in which a skill is applied, and the one way by which the rules draw numbers and cause effects: so the
/// same rules serve the battle, the AI's estimates and the battle screen's replay.
///
/// Contexts are shared objects that keep their parents and parties alive. Their parties never change, so a scope may be
/// kept and used after the skill that opened it has gone on.
class ISkillContext : public Object, public SkillParties {
public:
    /// An estimate: no health is lost, no status is stored, and chances weigh instead of being rolled.
    bool IsReadOnly = false;
    /// The number of scopes between this one and the outermost.
    int32_t ApplyDepth = 0;
    Shared<ISkillContext> Parent;
    /// Set on the scope under which a skill applies its effects, which is the parent of the scope of each hit.
    Shared<const ISkill> CurrentSkill;

    virtual int32_t RandomInt() = 0;
    /// The next number as a fraction: 65536 is 1.
    FixedPoint Random() { return FixedPoint::CreateWithInternalValue(RandomInt()); }

    virtual Steps ApplySkill(const ISkill& skill, bool triggerUseSkill) = 0;
    virtual Steps ApplySkillEffect(const SkillEffect& effect, FixedPoint baseApplyChance, EffectCallbacks callbacks);
    /// The chance has been rolled already. It is 0 for a status that was resisted.
    virtual void ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) = 0;
    virtual void UnapplyStatusEffect(const StatusEffect& effect);
    /// One step.
    virtual Steps ApplyDamage(const Damage& damage) = 0;

    /// A context of the same kind, one level deeper. It ends when nobody holds it any longer.
    virtual Shared<ISkillContext> EnterScope(SkillParties parties, Shared<const ISkill> currentSkill = nullptr) = 0;

protected:
    ISkillContext(SkillParties parties, bool isReadOnly) : SkillParties(std::move(parties)), IsReadOnly(isReadOnly) {}

    /// Places a new context under this one, for `EnterScope`.
    Shared<ISkillContext> Adopt(Shared<ISkillContext> scope, Shared<const ISkill> currentSkill);
};

}  // namespace Velmora::Model
