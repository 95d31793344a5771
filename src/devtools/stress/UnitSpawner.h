#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Velmora {

namespace Navigation {
class UnitNavigator;
}

/// Fills the navigation graph with characters, its children, who walk from node to node and attack at each.
class UnitSpawner final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnitSpawner>& type);

    /// The ids of those to pick from.
    List<std::string> Characters;
    int32_t UnitCount = 12;
    /// In seconds.
    float AttackDelay = 2;
    /// Before each spawn, in milliseconds.
    int32_t StartDelayRandomMin = 100;
    int32_t StartDelayRandomRange = 100;

    void StartSpawnUnits() { StartRoutine(SpawnUnits()); }
    /// A run that is still spawning goes on.
    void ClearUnits() { Owner().DestroyChildren(); }
    int GetActualUnitCount() const { return Owner().ChildCount(); }

private:
    Engine::Routine SpawnUnits();
    void Spawn(const Engine::SceneObject& original, Engine::Vec3 position);
    Engine::Routine Attack(Handle<Navigation::UnitNavigator> navigator);

    /// Every attack pause, made as the latest run starts.
    Engine::Wait _attackMovementDelayWait;
};

}  // namespace Velmora
