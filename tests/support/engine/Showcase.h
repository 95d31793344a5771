#pragma once

#include "support/engine/HeadlessEngine.h"

namespace Testing {

/// Loads a canal street at dusk that uses all of the renderer: animated figures from the data folder, lamps, water,
/// sky, fog, particles and every post-processing effect. Its camera is the main one.
Handle<Engine::SceneObject> LoadShowcase(HeadlessEngine& engine);

}  // namespace Testing
