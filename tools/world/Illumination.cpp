/*
 * Computes the light that reaches a point of a mesh from sky and ground, the sun and the lamps,
 * with rays cast against the mesh itself. At lifts the point off its surface, and Openness
 * measures how free its surroundings are, which then dims the other parts. Colours are squared
 * before they are mixed or added, so results are sums of squared colours.
 */
#include "world/Illumination.h"

#include <array>

namespace World {
namespace {

constexpr int c_skyRays = 14;
constexpr float c_sunReach = 80;
/// Rays start this far off a surface, which clears what is only painted on it.
constexpr float c_lift = 0.035f;
/// A lamp's own housing, within this distance, casts no shadow.
constexpr float c_housing = 0.55f;
/// The share of a lamp's light that finds its way into shadows.
constexpr float c_scatter = 0.22f;

/// A spiral over the half sphere around +z, denser where light counts for more.
const std::array<glm::vec3, c_skyRays> c_skyDirections = [] {
    std::array<glm::vec3, c_skyRays> directions;
    for (int i = 0; i < c_skyRays; ++i) {
        const float share = (i + 0.5f) / c_skyRays, angle = i * 2.39996f;
        directions[i] = {std::sqrt(share) * glm::vec2(std::cos(angle), std::sin(angle)), std::sqrt(1 - share)};
    }
    return directions;
}();

// The helper axis changes when z is nearly vertical, as the cross product with a parallel axis
// would be zero and could not be normalized. Expects z to have unit length.
glm::mat3 FrameAround(glm::vec3 z) {
    const glm::vec3 x = glm::normalize(glm::cross(std::abs(z.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0), z));
    return {x, glm::cross(z, x), z};
}

// Light wraps a little past the edge: a surface side-on to it still gets 0.15.
float Facing(glm::vec3 normal, glm::vec3 towardsLight) {
    return std::max(glm::dot(normal, towardsLight) * 0.85f + 0.15f, 0.f);
}

}  // namespace

Illumination::Illumination(const ModelKit::Mesh& mesh, const Daylight& daylight)
    : _occluders(mesh), _lamps(mesh.Lamps), _daylight(daylight) {}

std::optional<glm::vec3> Illumination::At(glm::vec3 point, glm::vec3 normal) const {
    point += normal * c_lift;
    const std::optional<float> open = Openness(point, normal);
    if (!open) return {};
    // Openness is squared for ambient light, so corners darken faster there: at 0.5 ambient keeps
    // 0.31 and direct light 0.725.
    return Ambient(normal) * glm::mix(0.08f, 1.f, *open * *open) +
           (Sunlight(point, normal) + Lamplight(point, normal)) * glm::mix(0.45f, 1.f, *open);
}

glm::vec3 Illumination::InShade(glm::vec3 normal) const {
    return Ambient(normal) * 0.6f;
}

std::optional<float> Illumination::Openness(glm::vec3 point, glm::vec3 normal) const {
    const glm::mat3 frame = FrameAround(normal);
    float open = 0;
    int inside = 0;
    for (const glm::vec3& direction : c_skyDirections) {
        const auto hit = _occluders.Nearest(point, frame * direction, _daylight.Shade);
        // A hit at half the Shade distance counts 0.5, a miss counts 1.
        open += hit ? hit->Distance / _daylight.Shade : 1;
        // 14 / 3 is 4 in whole numbers, so the fifth surface struck from behind marks the point as
        // inside something, and it gets no light value.
        if (hit && hit->FromBehind && ++inside > c_skyRays / 3) return {};
    }
    return open / c_skyRays;
}

glm::vec3 Illumination::Ambient(glm::vec3 normal) const {
    return glm::mix(_daylight.Ground * _daylight.Ground, _daylight.Sky * _daylight.Sky, normal.y * 0.5f + 0.5f);
}

glm::vec3 Illumination::Sunlight(glm::vec3 point, glm::vec3 normal) const {
    if (_daylight.Sun == glm::vec3(0) || glm::dot(normal, _daylight.TowardsSun) <= 0) return {};
    // Three points of a wide disc, for shadows that soften with distance.
    const glm::mat3 frame = FrameAround(_daylight.TowardsSun);
    float seen = 0;
    for (const glm::vec2& offset : {glm::vec2(0, 0.02f), glm::vec2(0.018f, -0.01f), glm::vec2(-0.018f, -0.01f)}) {
        seen += !_occluders.Blocks(point, frame * glm::vec3(offset, 1), c_sunReach);
    }
    return _daylight.Sun * _daylight.Sun * (Facing(normal, _daylight.TowardsSun) * seen / 3);
}

glm::vec3 Illumination::Lamplight(glm::vec3 point, glm::vec3 normal) const {
    glm::vec3 light(0);
    for (const ModelKit::Lamp& lamp : _lamps) {
        const glm::vec3 offset = lamp.Position - point;
        // Falls smoothly to zero at the lamp's range: at half of it reach is 0.75, and its cube
        // about 0.42.
        const float reach = 1 - glm::dot(offset, offset) / (lamp.Range * lamp.Range);
        if (reach <= 0) continue;
        // The small addition avoids a division by zero for a point right at the lamp.
        const float distance = glm::length(offset) + 1e-4f;
        const float strength = reach * reach * reach * Facing(normal, offset / distance) * lamp.Power;
        // Comes before the ray, which is the costly part.
        if (strength < 0.002f) continue;
        // The ray stops short of the housing: from a distance of 2 it covers 1.45.
        const bool hidden = distance > c_housing && _occluders.Blocks(point, offset / distance, distance - c_housing);
        light += lamp.Colour * lamp.Colour * strength * (hidden ? c_scatter : 1);
    }
    return light;
}

}  // namespace World
