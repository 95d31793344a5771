#pragma once

#include "core/types/Enums.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Listed.h"

namespace Engine {

enum class LightType {
    /// Shines along the object's z axis. A layer takes the three strongest.
    Directional,
    /// Fades out towards `Range`. A piece of a mesh takes the eight nearest to the camera that reach it.
    Point,
    /// `Color` from above and `GroundColor` from below.
    Ambient,
    /// Brightens the edges that turn away from the viewer.
    Rim,
};
ENUM_NAMES(LightType, Directional, Point, Ambient, Rim);

/// Lights the layers of its mask. A layer without a directional, ambient or rim light gets the default for that kind (a
/// warm key and a cool fill, dusk ambience, a pale rim), so a model looks right with no lights at all.
class Light final : public Listed<Light> {
public:
    static void Describe(TypeBuilder<Light>& type);

    LightType Type = LightType::Directional;
    Engine::Color Color;
    Engine::Color GroundColor = Engine::Color::Black;
    float Intensity = 1;
    float Range = 10;
    LayerMask CullingMask = LayerMask::All();
};

}  // namespace Engine
