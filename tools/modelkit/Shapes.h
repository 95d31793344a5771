#pragma once

#include <optional>

#include "modelkit/Mesh.h"

namespace ModelKit {

/// One cross-section of a loft or a tube. Its surface covers the band that ends at it.
struct Ring {
    glm::vec3 Centre{};
    glm::vec2 Radius{};  ///< across and front to back
    float Slope = 0;     ///< lofts: the rise towards the front, per unit
    float Gap = 0;       ///< lofts: degrees left open on either side of the front
    Surface Surface;
};

struct SweepStyle {
    int Sides = 8;
    float Square = 0;  ///< 0 is an ellipse, 1 nearly a rectangle
    float Ripple = 0;  ///< every other corner is drawn in by this fraction: pleats and fluting
    float Curl = 0;    ///< lofts: the sides rise by this times the square of their distance
    /// Makes a sheet instead of a solid: no caps, and this colour inside.
    std::optional<glm::vec3> Lining;
};

/// Skins rings that are stacked along y, listed upwards or downwards. A flat side faces forward.
Mesh Loft(std::vector<Ring> rings, const SweepStyle& style);
/// Skins rings that lie square to the path through their centres.
Mesh Tube(const std::vector<Ring>& rings, const SweepStyle& style);
Mesh Ball(glm::vec3 size, const SweepStyle& style, const Surface& surface);
/// `bevel` cuts every edge; `taper` scales the top.
Mesh Box(glm::vec3 size, float bevel, float taper, const Surface& surface);
/// An outline in x and y, convex or not, given thickness along z.
Mesh Prism(std::vector<glm::vec2> outline, float depth, const Surface& surface);
/// An outline in x and y with one side only, which faces -z.
Mesh Sheet(std::vector<glm::vec2> outline, const Surface& surface);
/// Paints an outline from +z on the faces of `target` that have the tag `on`, hovering `lift` above them.
/// The outline lies in the space that `frame` places, and so does the result.
Mesh Decal(std::vector<glm::vec2> outline, const Mesh& target, const std::string& on, const glm::mat4& frame,
           float lift, const Surface& surface);

std::vector<glm::vec2> Ellipse(glm::vec2 radius, int sides);

}  // namespace ModelKit
