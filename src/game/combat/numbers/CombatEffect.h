#pragma once

#include "game/combat/numbers/ObjectPool.h"
#include "service/math/FixedPoint.h"

namespace Engine {
class Widget;
}

namespace Velmora::Combat {

/// A text that floats over a unit and goes back to its pool when its time, on the battle's clock, is up.
class CombatEffect : public Core::PooledBehaviour {
public:
    static void Describe(TypeBuilder<CombatEffect>& type);

    void OnCreateInstance() override;

protected:
    /// `position` is that of the unit's feet. Texts with different indices keep out of each other's way.
    void Place(Engine::Vec3 position, int positionIndex);
    /// The size of the amount, to the nearest whole number.
    static std::string FPString(Lumo::Sdk::FixedPoint amount);

private:
    void OnUpdate() override;

    float _duration = 3;
    Handle<Engine::Widget> _containerPos;
    /// The container's offset for each index, round and round.
    List<Engine::Vec2> _slots;
    float _endTime = 0;
};

}  // namespace Velmora::Combat
