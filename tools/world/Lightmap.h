#pragma once

#include "modelkit/Picture.h"
#include "world/Illumination.h"

namespace World {

/// Texels to a metre: `PerMetre` within `Radius` of the origin, and ever fewer beyond.
struct Detail {
    float PerMetre = 5;
    float Radius = 14;
};

/// Gives every face a patch of one picture, points the UVs of its corners there, and paints in the light at half
/// strength. A small face gets a single texel.
ModelKit::Picture BakeLightmap(ModelKit::Mesh& mesh, const Illumination& illumination, Detail detail);

}  // namespace World
