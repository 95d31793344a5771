#pragma once

#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Effect {

/// Scales the particle system on its object between authored bounds, for a power from 0 to 1.
class EffectPower final : public Engine::Component {
public:
    enum class ParticleType { StartSize, StartSpeed, StartLifeTime, EmissionRate };

    struct PowerRule {
        static void Describe(TypeBuilder<PowerRule>& type);

        ParticleType Particle = ParticleType::StartSize;
        float Min = 0, Max = 0;
    };

    static void Describe(TypeBuilder<EffectPower>& type);
    static float SolveValue(const PowerRule& rule, float power) { return rule.Min + (rule.Max - rule.Min) * power; }

    List<PowerRule> Rules;

    /// A new power also starts the system, if there are any rules.
    void SetPower(float power);

private:
    float _power = -1;
};

ENUM_NAMES(EffectPower::ParticleType, StartSize, StartSpeed, StartLifeTime, EmissionRate);

}  // namespace Kestrix::Sdk::UX::Effect
