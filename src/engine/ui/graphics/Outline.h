#pragma once

#include <vector>

#include "engine/scene/Maths.h"

namespace Engine {

/// The side of a line that clipping keeps.
struct HalfPlane {
    Vec2 Normal;
    float Offset = 0;

    /// What lies to the left when walking from one point to the other.
    static HalfPlane LeftOf(Vec2 from, Vec2 to);
    /// Negative outside.
    float Depth(Vec2 point) const { return glm::dot(Normal, point) - Offset; }
};

/// A rectangle whose corners may be cut off or rounded.
struct Outline {
    Rect Box;
    float Cut = 0;
    float Radius = 0;

    Outline Inset(float distance) const;
    /// Counter-clockwise; as many points for every inset, so that two insets can be joined into a band.
    std::vector<Vec2> Points(float inset = 0) const;
    /// The same into a list that is kept from call to call, which spares building a mesh an allocation a loop.
    void Points(float inset, std::vector<Vec2>& points) const;
};

}  // namespace Engine
