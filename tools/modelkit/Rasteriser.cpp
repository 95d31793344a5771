/*
 * Draws a mesh in software, with a key light that casts shadows. Render moves the mesh into view
 * space, builds a ShadowMap there, fills a DepthBuffer with the index of the nearest face per
 * sample, and then colours the samples from the faces' shades and averages them into pixels. Since
 * shading happens after the move, the directions in Lighting are relative to the camera and not to
 * the mesh.
 */
#include "modelkit/Rasteriser.h"

#include <algorithm>
#include <limits>

namespace ModelKit {
namespace {

constexpr int c_supersampling = 3;
constexpr float c_nearPlane = 0.05f;
constexpr float c_infinity = std::numeric_limits<float>::infinity();

/// For each sample, the face with the greatest nearness.
class DepthBuffer {
public:
    struct Sample {
        float Nearness = -c_infinity;
        // Stays -1 where no face covers the sample.
        int Face = -1;
    };

    explicit DepthBuffer(glm::ivec2 size) : _size(size), _samples(size.x * size.y) {}

    // Points outside are clamped to the border, so that shadow lookups may stray over the edge of
    // the map.
    const Sample& At(glm::ivec2 point) const {
        return _samples[std::clamp(point.y, 0, _size.y - 1) * _size.x + std::clamp(point.x, 0, _size.x - 1)];
    }

    /// Corners are x, y and nearness.
    void Fill(const std::vector<glm::vec3>& polygon, int face) {
        // A fan is enough because faces are convex. A polygon clipped away entirely is empty and
        // draws nothing.
        for (size_t i = 2; i < polygon.size(); ++i) FillTriangle(polygon[0], polygon[i - 1], polygon[i], face);
    }

private:
    // Twice the signed area of the triangle a, b and the point; the sign tells on which side of
    // the line the point lies.
    static double Side(glm::dvec3 a, glm::dvec3 b, double x, double y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }

    void FillTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int face) {
        const double area = Side(a, b, c.x, c.y);
        if (area == 0) return;
        // The limits overlap on purpose, so a triangle outside the buffer gives an empty loop: at
        // width 100, one from x 120 to 130 gets low 100 and high 99.
        const glm::ivec2 low = glm::clamp(glm::vec2(glm::min(a, glm::min(b, c))), {0, 0}, glm::vec2(_size));
        const glm::ivec2 high = glm::clamp(glm::vec2(glm::max(a, glm::max(b, c))), {-1, -1}, glm::vec2(_size - 1));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                // Tested at the sample's centre. `u` and `v` are the weights of `a` and `b`, and
                // `c` has the rest. Dividing by the signed area makes them positive inside for
                // either winding.
                const double u = Side(b, c, x + 0.5, y + 0.5) / area, v = Side(c, a, x + 0.5, y + 0.5) / area;
                if (u < 0 || v < 0 || u + v > 1) continue;
                // Plain interpolation is right for perspective too, because one over the distance
                // is linear across the picture.
                const auto nearness = static_cast<float>(u * a.z + v * b.z + (1 - u - v) * c.z);
                Sample& sample = _samples[y * _size.x + x];
                // On a tie the face drawn first stays.
                if (nearness > sample.Nearness) sample = {nearness, face};
            }
        }
    }

    glm::ivec2 _size;
    std::vector<Sample> _samples;
};

class ShadowMap {
public:
    ShadowMap(const Mesh& mesh, glm::vec3 toLight, int size) : _depths(glm::ivec2(size)) {
        // A right-handed view looks along -z, so a larger z is nearer to the light, as DepthBuffer
        // expects.
        _toMap = glm::lookAtRH(toLight, glm::vec3(0), glm::vec3(0, 1, 0));
        glm::vec3 low(c_infinity), high(-c_infinity);
        for (const Face& face : mesh.Faces) {
            for (const Vertex& corner : face.Corners) {
                low = glm::min(low, Map(corner.Position));
                high = glm::max(high, Map(corner.Position));
            }
        }
        _texel = std::max(high.x - low.x, high.y - low.y) / size;
        // Until here Map only turns and shifts; from here on it yields texels counted from the low
        // corner. Depth is scaled as well, so the margins in Light are in texels too.
        _toMap = glm::translate(glm::scale(glm::mat4(1), glm::vec3(1 / _texel)), -low) * _toMap;
        for (const Face& face : mesh.Faces) {
            // Decals and glowing faces cast no shadow, though they count towards the bounds above.
            if (face.IsDecal || face.Surface.Glows) continue;
            std::vector<glm::vec3> polygon;
            polygon.reserve(face.Corners.size());
            for (const Vertex& corner : face.Corners) polygon.push_back(Map(corner.Position));
            _depths.Fill(polygon, 0);
        }
    }

    /// The share of the light that reaches a point.
    float Light(glm::vec3 point, glm::vec3 normal) const {
        // Starting four texels off the surface, with two more allowed in depth below, keeps a face
        // from shadowing itself.
        const glm::vec3 mapped = Map(point + normal * _texel * 4.f);
        float lit = 0;
        for (int i = 0; i < 9; ++i) {
            // Nine neighbouring texels soften the shadow's edge: six lit ones give 0.67. Texels
            // that nothing covers hold minus infinity and count as lit.
            lit += _depths.At(glm::ivec2(mapped) + glm::ivec2(i % 3 - 1, i / 3 - 1)).Nearness < mapped.z + 2;
        }
        return lit / 9;
    }

private:
    glm::vec3 Map(glm::vec3 point) const { return _toMap * glm::vec4(point, 1); }

    DepthBuffer _depths;
    glm::mat4 _toMap;
    float _texel;
};

/// Perspective between view space and samples, whose nearness is one over the distance.
struct Lens {
    glm::vec2 Centre;
    float FocalLength;

    glm::vec3 Project(glm::vec3 point) const {
        // y is negated because rows run downwards. The point must lie in front of the eye, which
        // the clipping in the other Project sees to.
        return {Centre + glm::vec2(point.x, -point.y) * FocalLength / point.z, 1 / point.z};
    }

    // Reverses the projection; the half matches the sample centres at which faces were tested.
    glm::vec3 Unproject(glm::vec2 sample, float nearness) const {
        return glm::vec3((sample + 0.5f - Centre) * glm::vec2(1, -1) / FocalLength, 1) / nearness;
    }

    /// Leaves out what lies behind the near plane.
    std::vector<glm::vec3> Project(const Face& face) const {
        std::vector<glm::vec3> polygon;
        for (size_t i = 0; i < face.Corners.size(); ++i) {
            const glm::vec3 from = face.Corners[i].Position, to = face.Corners[(i + 1) % face.Corners.size()].Position;
            if (from.z >= c_nearPlane) polygon.push_back(Project(from));
            // An edge that crosses the near plane adds its crossing point: from z 0.01 to 0.09
            // that is halfway. A triangle with one corner behind the plane thus becomes a quad.
            if ((from.z >= c_nearPlane) != (to.z >= c_nearPlane)) {
                polygon.push_back(Project(glm::mix(from, to, (c_nearPlane - from.z) / (to.z - from.z))));
            }
        }
        return polygon;
    }
};

/// The colour of a face in shadow, and what the key light adds.
struct Shade {
    glm::vec3 Normal, Shadowed, Key;
};

Shade ShadeFace(const Face& face, const Lighting& lighting) {
    const glm::vec3 normal = face.Normal(), colour = ToLinear(face.Surface.Colour);
    // Glowing faces ignore the lights; values above 1 are cut off in Render.
    if (face.Surface.Glows) return {normal, colour * 1.3f, glm::vec3(0)};
    const auto facing = [&](glm::vec3 light) { return std::max(0.f, glm::dot(normal, glm::normalize(light))); };
    // A normal pointing straight up takes the sky's colour, one pointing down the ground's, and a
    // level one half of both.
    const glm::vec3 ambient = glm::mix(lighting.Ground, lighting.Sky, normal.y / 2 + 0.5f);
    const glm::vec3 rim = lighting.Rim * facing(lighting.RimDirection);
    const glm::vec3 key = colour * lighting.Key * facing(lighting.KeyDirection);
    // A quarter of the key light remains in shadow, so shaded faces keep some form. The 0.08 lets
    // the rim light show even on black.
    return {normal, colour * ambient + (colour + 0.08f) * rim + key * 0.25f, key * 0.75f};
}

}  // namespace

Camera Camera::Orbit(glm::vec3 target, float yaw, float pitch, float distance, float height) {
    // Turn counts pitch as nose down, so the minus sign lifts the eye above the target for a
    // positive pitch.
    return {target + Turn({-pitch, yaw, 0}) * glm::vec3(0, 0, distance), target, height};
}

Picture Render(const Mesh& mesh, const Camera& camera, glm::ivec2 size, const Lighting& lighting) {
    Mesh view;
    view.Append(mesh, glm::lookAtLH(camera.Eye, camera.Target, glm::vec3(0, 1, 0)));
    const glm::ivec2 samples = size * c_supersampling;
    // Makes camera.Height fill the picture at the target's distance: with 1536 rows, distance 4
    // and height 2 the focal length is 3072, and 1 unit up at the target is 768 rows, half the
    // picture.
    const Lens lens{glm::vec2(samples) / 2.f, samples.y * glm::distance(camera.Eye, camera.Target) / camera.Height};
    const ShadowMap shadows(view, lighting.KeyDirection, std::min(samples.y, 4096));

    DepthBuffer depths(samples);
    std::vector<Shade> shades;
    for (const Face& face : view.Faces) {
        const Shade shade = ShadeFace(face, lighting);
        // The eye is the origin of view space, so a corner's position is also the direction of
        // sight, and a face is visible only if its normal points against it.
        if (glm::dot(shade.Normal, face.Corners[0].Position) < 0) {
            depths.Fill(lens.Project(face), static_cast<int>(shades.size()));
        }
        // Faces turned away get a shade as well, which keeps the indices in step with view.Faces.
        shades.push_back(shade);
    }

    constexpr int perPixel = c_supersampling * c_supersampling;
    Picture picture(size);
    for (int index = 0; index < size.x * size.y; ++index) {
        const glm::ivec2 pixel(index % size.x, index / size.x);
        glm::vec4 sum(0);
        for (int i = 0; i < perPixel; ++i) {
            const glm::ivec2 point = pixel * c_supersampling + glm::ivec2(i % c_supersampling, i / c_supersampling);
            const auto [nearness, face] = depths.At(point);
            if (face < 0) continue;
            const Shade& shade = shades[face];
            const float light = shadows.Light(lens.Unproject(point, nearness), shade.Normal);
            sum += glm::vec4(glm::min(shade.Shadowed + shade.Key * light, 1.f), 1);
        }
        // Colour is averaged in linear light over the covered samples only, and coverage becomes
        // alpha: six of nine give 0.67. Edges therefore carry no background colour, and uncovered
        // pixels stay transparent.
        if (sum.a > 0) picture.Blend(pixel, glm::vec4(ToSrgb(glm::vec3(sum) / sum.a), sum.a / perPixel));
    }
    return picture;
}

}  // namespace ModelKit
