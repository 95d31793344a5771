#pragma once

#include <limits>

#include "core/Core.h"
#include "model/character/effects/SkillTypes.h"

namespace Velmora::Combat {

/// How the skills of one sequence are played.
struct AttackMovementParameters {
    /// Names of visual effects, each of which may be empty.
    struct EffectParams {
        /// At the target.
        std::string OnBeginApproach;
        /// At the attacker.
        std::string OnAttack;
        /// At the chest of each unit that is hit.
        std::string OnHit;
        std::string OnBeginReturn;
        /// At the target.
        std::string OnEndReturn;

        static void Describe(TypeBuilder<EffectParams>& type);
    };

    Model::SkillSequence Movement = Model::SkillSequence::Disabled;
    bool ApproachEnabled = false;
    /// How far short of the target the attacker stops.
    float ApproachDistance = 0;
    float ApproachMaxDistance = std::numeric_limits<float>::max();
    float ApproachDuration = 0;
    bool ReturnEnabled = false;
    float ReturnDuration = 0;
    EffectParams Effects;
    int32_t AttackAnimationIndex = 0;
    int32_t TakeDamageAnimationIndex = 0;
    /// A sound event for each hit marker, besides those of the animation and of the damage.
    std::string StrikeSound;

    static void Describe(TypeBuilder<AttackMovementParameters>& type);
};

}  // namespace Velmora::Combat
