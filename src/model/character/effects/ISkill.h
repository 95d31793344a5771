#pragma once

#include "model/Sdk.h"
#include "model/character/effects/SkillGraphNode.h"
#include "model/character/effects/SkillTypes.h"
#include "model/character/effects/Steps.h"

namespace Velmora::Model {

class CharacterStats;
class ISkillContext;
class SkillEffect;
struct SkillParties;

/// A loaded skill. Skills are compared by identity: two characters never share one.
class ISkill : public SkillGraphNode {
public:
    virtual ~ISkill() = default;

    virtual int32_t Id() const = 0;
    /// The skill that this one stands in for when a status grants it; below 1 for none.
    virtual int32_t ReplaceId() const = 0;
    virtual SkillTriggerType Trigger() const = 0;
    virtual SkillSequence Sequence() const = 0;
    virtual FixedPoint EnergyCost() const = 0;
    virtual PrimaryTargets PrimaryTarget() const = 0;
    virtual const List<SkillEffect>& Effects() const = 0;
    virtual List<SkillEffect>& Effects() = 0;

    bool HasPrimaryTargets(PrimaryTargets mask) const { return HasAll(PrimaryTarget(), mask); }
    bool HasAnyOfPrimaryTargets(PrimaryTargets mask) const { return HasAny(PrimaryTarget(), mask); }

    /// Pays if the user can, and tells whether it could.
    virtual bool ApplyEnergyCost(CharacterStats& user) const = 0;
    /// Does not pay. With `triggerUseSkill` the user's `OnUseSkill` skills run first.
    virtual Steps Apply(ISkillContext& context, bool triggerUseSkill) const = 0;
    virtual int32_t GetMaxTargetCount() const = 0;
    virtual bool CanApplyEnergyCost(const CharacterStats& user, FixedPoint extraEnergy = 0) const = 0;
    virtual bool CanApplyAnyEffect(const SkillParties& parties) const = 0;

    /// Named, so that a list of skills can be stored empty; a skill itself is never stored.
    static void Describe(TypeBuilder<ISkill>& type);
};

}  // namespace Velmora::Model
