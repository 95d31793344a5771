#pragma once

#include "model/character/effects/ISkill.h"
#include "model/character/effects/SkillEffect.h"

namespace Velmora::Model {

class Skill final : public ISkill {
public:
    /// Skills may start one another until their scopes are this deep. A proxy skill adds one level, a reaction three.
    static constexpr int32_t MaxApplyDepth = 6;

    /// Everything about a skill but its effects.
    struct Traits {
        int32_t Id = 0;
        int32_t ReplaceId = 0;
        SkillTriggerType Trigger = SkillTriggerType::None;
        FixedPoint EnergyCost;
        SkillSequence Sequence = SkillSequence::Disabled;
        PrimaryTargets PrimaryTarget{};
    };

    Skill() = default;
    explicit Skill(const Traits& traits) : _traits(traits) {}

    int32_t Id() const override { return _traits.Id; }
    int32_t ReplaceId() const override { return _traits.ReplaceId; }
    SkillTriggerType Trigger() const override { return _traits.Trigger; }
    SkillSequence Sequence() const override { return _traits.Sequence; }
    FixedPoint EnergyCost() const override { return _traits.EnergyCost; }
    PrimaryTargets PrimaryTarget() const override { return _traits.PrimaryTarget; }
    const List<SkillEffect>& Effects() const override { return _effects; }
    List<SkillEffect>& Effects() override { return _effects; }

    bool ApplyEnergyCost(CharacterStats& user) const override;
    Steps Apply(ISkillContext& context, bool triggerUseSkill) const override;
    int32_t GetMaxTargetCount() const override;
    bool CanApplyEnergyCost(const CharacterStats& user, FixedPoint extraEnergy = 0) const override;
    bool CanApplyAnyEffect(const SkillParties& parties) const override;

    /// A deep copy. Throws when a skill grants itself.
    void CopyFrom(const ISkill& source, const SkillChain& inProgress = {});

private:
    Traits _traits;
    List<SkillEffect> _effects;
};

}  // namespace Velmora::Model
