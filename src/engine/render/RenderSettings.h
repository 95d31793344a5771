#pragma once

#include "core/List.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Maths.h"

namespace Engine {

class Material;
class Texture;

/// Baked light, at half strength: a mid grey shows a surface in its own colour.
struct Lightmap {
    Shared<Texture> Color;
    /// Kept with its colour map; flat faces have no use for it.
    Shared<Texture> Direction;
};

/// Baked ambient light at points of a scene, for the skinned figures that move between them.
class LightProbes : public DataAsset {
public:
    struct Probe {
        static void Describe(TypeBuilder<Probe>& type);

        Vec3 Position;
        Engine::Color Color;
    };

    static void Describe(TypeBuilder<LightProbes>& type);

    /// The blend of all probes, the nearest counting most.
    Color At(Vec3 position) const;

    List<Probe> Probes;
};

/// The look that all cameras share. It stays until it is written again, also across scene loads.
struct RenderSettings {
    static RenderSettings& Current();

    Shared<Material> Skybox;

    /// Fog is linear in the distance along the camera's axis.
    bool Fog = false;
    Color FogColor = Color::Grey;
    float FogStart = 0;
    float FogEnd = 300;

    List<Lightmap> Lightmaps;
    Shared<Engine::LightProbes> LightProbes;
};

}  // namespace Engine
