#pragma once

#include <array>

#include "game/combat/director/Actor.h"

namespace Velmora::Combat {

/// All that one effect deals to one unit, summed apart by its critical flags: each sum is one floating number.
class HitDamage {
public:
    explicit HitDamage(Model::SkillSequence sequence);

    void Add(const Model::Damage& damage);
    /// Those that are not zero: plain, critical defence, critical attack, both.
    List<Model::Damage> Buckets() const;

private:
    std::array<Model::Damage, 4> _buckets;
};

/// What comes of one effect of a skill reaching one unit. It is shown on one hit marker of the attack's animation.
struct Impact {
    /// In the order of their first damage.
    OrderedMap<Shared<Actor>, HitDamage> HitTargets;
    /// How far the bars move.
    OrderedMap<Shared<Actor>, Vitals> Changes;
    /// Labels and icons.
    List<Action<>> Cues;
};

/// A skill that has been applied, and has yet to be seen.
struct SkillPlayback {
    Shared<Actor> Attacker;
    Shared<Actor> Target;
    Shared<const Model::ISkill> Skill;
    List<Impact> Impacts;
    /// Ripostes, assists and the like, which are attacks of their own.
    List<Shared<SkillPlayback>> Triggered;
    /// Of a triggered attack: the impact of the attack that sets it off; the count of that attack's impacts when it
    /// comes after the last.
    int32_t SetOffAt = 0;

    /// The skill's own, or the attacker's where the skill leaves the choice.
    Model::SkillSequence Sequence() const;
    /// Whether the first damage or status that the skill itself deals is a critical attack; empty when it deals none.
    Optional<bool> FirstBlowIsCritical;
    /// Whom that first damage or status reaches.
    Shared<Actor> FirstBlowTarget;
};

}  // namespace Velmora::Combat
