#pragma once

#include "model/character/effects/SkillExpression.h"
#include "model/character/effects/StatusEffect.h"

namespace Velmora::Model {

class StatsTeam;

/// One part of a skill: whom it reaches, under what condition and chance, and the statuses that it puts on them.
class SkillEffect {
public:
    /// Used by each living team mate for whom `ProxyCondition` holds, on the units that this effect could reach.
    const ISkill* ProxySkill = nullptr;
    SkillExpression::Tree ProxyCondition;
    EffectTargets Target = EffectTargets::Target;
    int32_t MaxTargetCount = INT32_MAX;
    /// Compares two candidates as user and target; a positive result puts the first after the second.
    SkillExpression::Tree TargetSortExpression;
    bool HasDuration = true;
    int32_t DurationInTurns = 0;
    SkillExpression::Tree Condition;
    FixedPoint ApplyChance = 1;
    List<StatusEffect> ApplyStatusEffects;

    bool HasTargets(EffectTargets mask) const { return HasAll(Target, mask); }
    bool HasAnyOfTargets(EffectTargets mask) const { return HasAny(Target, mask); }

    /// Whether the effect may be aimed at the target: death, taunts, stealth and the condition can forbid it.
    bool CanApply(const SkillParties& parties) const;

    /// Copies the statuses, and shares the expressions and the proxy skill.
    void CopyFrom(const SkillEffect& source, const SkillChain& inProgress = {});

private:
    Shared<const ISkill> _sharedProxySkill;
};

// Who shields whom on one side. The dead count only for skills that can reach them.

bool AnyoneTaunts(const StatsTeam& side, bool deadCount);
/// Whether the target is stealthed and a team mate is not.
bool IsHiddenAmong(const CharacterStats& target, const StatsTeam& side, bool deadCount);

}  // namespace Velmora::Model
