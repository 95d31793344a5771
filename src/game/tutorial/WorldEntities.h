#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora {

/// Something in a street or a battle that a step points at. Either part is empty while it is not there.
struct WorldEntity {
    Handle<Engine::SceneObject> Figure;
    /// The bars over a unit's head, or one of them.
    Handle<Engine::SceneObject> Overlay;
    /// Only what is in a battle is drawn over the tutorial's overlay.
    bool IsInBattle = true;
};

/// By a step's target, such as "WorldEntity_MostVulnerableEnemy". Absent for a target that names no such thing.
Optional<WorldEntity> FindWorldEntity(std::string_view target);

}  // namespace Velmora
