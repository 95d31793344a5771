/*
 * Turns one power value into settings of the particle system on the same object, one for each
 * rule.
 */
#include "client/ui/effects/EffectPower.h"

#include "core/types/Describe.h"
#include "engine/render/ParticleSystem.h"

namespace Kestrix::Sdk::UX::Effect {

DESCRIBE(EffectPower::PowerRule) {
    type.FIELDS(Particle, Min, Max);
}

DESCRIBE(EffectPower) {
    type.Base<Component>().FIELDS(Rules);
}

void EffectPower::SetPower(float power) {
    // The stored power starts at -1, so a first power of 0 still counts as new and is applied.
    if (Engine::Approximately(power, _power)) return;
    _power = power;
    const auto particles = GetComponent<Engine::ParticleSystem>();
    if (!particles || Rules.empty()) return;

    for (const PowerRule& rule : Rules) {
        // With Min 2 and Max 6, a power of 0.25 gives 3. The power is not clamped, so 1.5 gives 8.
        const float value = SolveValue(rule, power);
        switch (rule.Particle) {
            case ParticleType::StartSize: particles->StartSize = value; break;
            case ParticleType::StartSpeed: particles->StartSpeed = value; break;
            case ParticleType::StartLifeTime: particles->StartLifetime = value; break;
            case ParticleType::EmissionRate: particles->EmissionRateMultiplier = value; break;
        }
    }
    if (!particles->IsPlaying()) particles->Play();
}

}  // namespace Kestrix::Sdk::UX::Effect
