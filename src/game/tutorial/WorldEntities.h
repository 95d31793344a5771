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
    /// The scrim hides only for an entity that is named rightly, and for a target of more than three parts.
    bool KeepsScrim = false;
    /// Its second part, or its second and third, is one of the names that the tutorial knows, whether or not anything
    /// is raised for it; only such a target places the step's text at the edges.
    bool IsNamed = false;
};

/// By a step's target, such as "WorldEntity_MostVulnerableEnemy": any target that contains "WorldEntity_". Absent for
/// the others, which name widgets.
Optional<WorldEntity> FindWorldEntity(std::string_view target);

}  // namespace Velmora
