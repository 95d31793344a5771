/*
 * Reads and writes the scene's sky and fog as one value, so that a caller can keep the old one and
 * set it again later, and adds baked lightmaps to the scene.
 */
#include "game/ux/look/SceneSettings.h"

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderSettings.h"

namespace Velmora {

using namespace Engine;

SceneSettings PopupHelper::SceneSetting() {
    const RenderSettings& scene = RenderSettings::Current();
    // The values are matched by position, so they must follow the order of the struct's fields.
    return {scene.Skybox, scene.Fog, scene.FogColor, scene.FogStart, scene.FogEnd};
}

void PopupHelper::SetSceneSetting(const SceneSettings& settings) {
    RenderSettings& scene = RenderSettings::Current();
    scene.Skybox = settings.Skybox;
    scene.Fog = settings.FogOn;
    scene.FogColor = settings.FogColor;
    scene.FogStart = settings.FogStartDistance;
    scene.FogEnd = settings.FogEndDistance;
    // The flag is inverted for the shaders: 0 with fog, 1 without.
    ShaderGlobals().SetFloat("_IfFogEnabledZeroIfDisabledOne", settings.FogOn ? 0 : 1);
}

void ApplyLightmaps(const List<Shared<Texture>>& colors, const List<Shared<Texture>>& directions) {
    List<Lightmap>& lightmaps = RenderSettings::Current().Lightmaps;
    if (colors.empty() || lightmaps.Any([&](const Lightmap& map) { return map.Color == colors.front(); })) return;
    // Three colour maps with two direction maps leave the third without a direction.
    for (int i = 0; i < colors.Count(); ++i)
        lightmaps.Add({colors[i], directions.HasIndex(i) ? directions[i] : nullptr});
}

}  // namespace Velmora
