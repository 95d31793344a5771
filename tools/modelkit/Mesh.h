#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

/// Low-polygon modelling for the asset build. Everything here is in game space: x right, y up, z forward.
namespace ModelKit {

struct Vertex {
    glm::vec3 Position{};
    glm::ivec4 Joints{};
    glm::vec4 Weights{1, 0, 0, 0};
    glm::vec2 UV{};
};

/// What a face looks like, and the name by which decals and rigs find it.
struct Surface {
    glm::vec3 Colour{1};  ///< sRGB
    bool Glows = false;
    std::string Tag;
};

/// A flat-shaded convex polygon. It may be slightly bent: it still gets one normal.
struct Face {
    std::vector<Vertex> Corners;
    Surface Surface;
    bool IsDecal = false;

    /// Points outwards; zero for a face without area.
    glm::vec3 Normal() const;
};

/// A point of light that a recipe places with its lantern or window, for tools that light what they build.
struct Lamp {
    glm::vec3 Position{};
    glm::vec3 Colour{1};  ///< sRGB
    float Power = 1;
    float Range = 1;
    std::string Tag;
};

struct Mesh {
    std::vector<Face> Faces;
    std::vector<Lamp> Lamps{};

    /// Repeated corners are merged, and a face that is left without area is dropped.
    void Add(const std::vector<glm::vec3>& corners, const Surface& surface);
    /// A mirroring transform keeps the faces pointing outwards.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1));
    size_t TriangleCount() const;
};

/// Degrees of pitch (nose down), yaw (to the right) and roll (right side up), applied roll first and yaw last.
glm::quat Turn(glm::vec3 degrees);
glm::mat4 Placement(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0}, glm::vec3 scale = glm::vec3(1));

glm::vec3 ToLinear(glm::vec3 srgb);
glm::vec3 ToSrgb(glm::vec3 linear);

}  // namespace ModelKit
