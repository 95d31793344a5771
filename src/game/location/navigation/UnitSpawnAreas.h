#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// A rectangle on the ground.
struct UnitSpawnArea {
    static void Describe(TypeBuilder<UnitSpawnArea>& type);

    /// Its centre.
    Engine::Vec3 Position{};
    /// Along x and z.
    Engine::Vec2 Size{1, 1};
    /// Its weight in a random choice.
    float Area = Size.x * Size.y;

    bool Contains(Engine::Vec3 position) const;
};

/// The ground on which units may be placed at random.
class UnitSpawnAreas final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnitSpawnAreas>& type);

    static constexpr float MinTargetDistance = 2;

    List<UnitSpawnArea> Areas;
    /// As of its creation.
    float TotalArea = 0;

    /// -1 when there is none.
    int32_t FindContainingArea(Engine::Vec3 position) const;
    Engine::Vec3 GetRandomPosition() const;
    /// A point that can be reached in a straight line within the areas, and if possible not too near.
    Engine::Vec3 GetRandomTarget(Engine::Vec3 position) const;

private:
    struct Walk {
        Engine::Vec3 End;
        float Travelled = 0;
    };

    void OnCreate() override;
    Walk WalkTowards(Engine::Vec3 start, Engine::Vec3 goal, int32_t& lastArea) const;
};

}  // namespace Velmora
