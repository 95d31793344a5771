#pragma once

#include "core/Core.h"
#include "engine/scene/Maths.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Velmora {

/// The sky and the fog, as one value that a popup can put back.
struct SceneSettings {
    Shared<Engine::Material> Skybox;
    bool FogOn = false;
    Engine::Color FogColor;
    float FogStartDistance = 0;
    float FogEndDistance = 0;
};

namespace PopupHelper {
SceneSettings SceneSetting();
void SetSceneSetting(const SceneSettings& settings);
}  // namespace PopupHelper

/// Appends a set of baked maps to the scene's, where they stay, unless its first map is among them already.
void ApplyLightmaps(const List<Shared<Engine::Texture>>& colors, const List<Shared<Engine::Texture>>& directions);

}  // namespace Velmora
