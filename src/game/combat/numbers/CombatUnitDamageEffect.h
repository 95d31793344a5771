#pragma once

#include "game/combat/numbers/CombatEffect.h"

namespace Engine {
class Label;
}

namespace Velmora::Model {
struct Damage;
}

namespace Velmora::Combat {

/// The number of a blow, a wound or a cure: the template "DamageNumber".
class CombatUnitDamageEffect final : public CombatEffect {
public:
    static void Describe(TypeBuilder<CombatUnitDamageEffect>& type);

    /// The contributor, another player in a raid, goes in front of the sign as it is.
    void Play(Engine::Vec3 position, int positionIndex, const Model::Damage& damage,
              const std::string& contributor = {});

private:
    // One of these is shown.
    Handle<Engine::Label> _physicalText;
    Handle<Engine::Label> _criticalText;
    Handle<Engine::Label> _damageOverTimeText;
    Handle<Engine::Label> _healOverTimeText;

    Handle<Engine::SceneObject> _criticalAttack;
    Handle<Engine::SceneObject> _criticalDefence;
};

}  // namespace Velmora::Combat
