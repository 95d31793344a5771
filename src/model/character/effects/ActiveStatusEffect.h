#pragma once

#include "model/character/effects/ISkillContext.h"
#include "model/character/effects/Pool.h"
#include "model/character/stats/Damage.h"
#include "model/character/stats/StatList.h"

namespace Velmora::Model {

/// One stored application of a status.
struct EffectInstance {
    /// Turns left; -1 for a status without a duration.
    FixedPoint RemainingDuration;
    Shared<const class StatusEffect> StatusEffect;
    /// After the attacker's stats and before the holder's defence.
    struct Damage Damage;
    /// What `KeepHighestValues` compares.
    FixedPoint TotalDamage;
    FixedPoint TotalStats;
    Handle<CharacterStats> Source;
    Handle<StatsTeam> SourceTeam;
    Handle<StatsTeam> TargetTeam;
    bool IsBeingRemoved = false;

    void CopyFrom(const EffectInstance& source) { *this = source; }
};

/// A status on its way onto the context's target.
struct StatusApplication {
    ISkillContext& Context;
    const StatusEffect& Effect;
    FixedPoint Chance;
    /// In turns; -1 for none.
    FixedPoint Duration;
    const EffectCallbacks& Callbacks;
};

/// The instances of one status, or of one stacking group, on a unit. A group is reused for another status without being
/// cleared, and battles replay only if its old `CombinedStats` and `EffectsIndex` show through.
class ActiveStatusEffect {
public:
    using EffectFilter = std::function<bool(const EffectInstance&)>;

    std::string Id;
    int32_t StackingId = 0;
    Pool<EffectInstance> Effects;
    /// Where the `Replace` mode replaces next, modulo the count.
    int32_t EffectsIndex = 0;
    /// The longest remaining duration, at least -1.
    FixedPoint CombinedDuration;
    StatList CombinedStats;

    int32_t EffectsCount() const { return Effects.Count(); }
    void CopyFrom(const ActiveStatusEffect& source);

    /// Rolls the chance against the target's resistance, then acts at once or stacks. What `application` refers to must
    /// outlive the sequence.
    static Steps ApplyEffect(StatusApplication application);

    // Removal and the passing of turns (StatusExpiry.cpp). In a read-only context the instances stay.

    /// Removes an instance as its trigger demands: most are taken back, `ApplyOnExpire` acts.
    void RemoveEffect(ISkillContext& context, int32_t index);
    void UnapplyMatching(ISkillContext& context, const EffectFilter& filter);
    void UnapplyAll(ISkillContext& context);
    void UpdateUnitTurnStart(ISkillContext& context, bool ownTurn);
    void UpdateUnitTurnEnd(ISkillContext& context);

private:
    Steps Stack(const StatusApplication& application);
    Steps StackInOrder(const StatusApplication& application);
    Steps StackByRank(const StatusApplication& application);
    int32_t FindOutranked(const StatusApplication& application) const;
    Steps AddEffect(const StatusApplication& application);
    Steps InsertEffect(const StatusApplication& application, int32_t index, bool dealsDamage = true);
    Steps ReplaceEffect(const StatusApplication& application, int32_t index);

    EffectInstance& InstanceAt(int32_t index);
    void Expire(ISkillContext& context, const EffectInstance& instance);
    void ActAgain(ISkillContext& context, const EffectInstance& instance);
    const Damage& DamageAfterDefence(ISkillContext& context, const EffectInstance& instance);
    void RecalculateCombinedDuration();

    /// A member because a reaction that applies the same status overwrites it before the first hit's damage is dealt.
    Damage _adjustedDamage;
};

}  // namespace Velmora::Model
