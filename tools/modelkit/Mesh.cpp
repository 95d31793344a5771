/*
 * Builds and joins flat-shaded meshes, and supplies the placement and colour conversions that go
 * with them. Add admits only faces with a usable normal, which therefore have at least three
 * corners; TriangleCount relies on that.
 */
#include "modelkit/Mesh.h"

#include <algorithm>
#include <glm/gtc/color_space.hpp>

namespace ModelKit {

// Sums the cross products of a fan from the first corner, so larger triangles weigh more in a bent
// face. Fewer than three corners give zero.
glm::vec3 Face::Normal() const {
    glm::vec3 sum(0);
    for (size_t i = 2; i < Corners.size(); ++i) {
        sum += glm::cross(Corners[i - 1].Position - Corners[0].Position, Corners[i].Position - Corners[0].Position);
    }
    const float length = glm::length(sum);
    return length > 1e-8f ? sum / length : glm::vec3(0);
}

void Mesh::Add(const std::vector<glm::vec3>& corners, const Surface& surface) {
    Face face{{}, surface};
    for (size_t i = 0; i < corners.size(); ++i) {
        // A corner is dropped if the next one, wrapping round, is in the same place: a, a, b, c
        // becomes a, b, c, so a quad can collapse into a triangle.
        if (glm::distance(corners[i], corners[(i + 1) % corners.size()]) > 1e-5f) face.Corners.push_back({corners[i]});
    }
    if (face.Normal() != glm::vec3(0)) Faces.push_back(std::move(face));
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // A negative determinant means that the transform mirrors and would turn the faces inside out.
    // Corners 0 1 2 3 then become 0 3 2 1.
    const bool mirrors = glm::determinant(glm::mat3(transform)) < 0;
    for (Face face : other.Faces) {
        for (Vertex& corner : face.Corners) corner.Position = transform * glm::vec4(corner.Position, 1);
        // The first corner stays first, so that a bent face folds along the same diagonal.
        if (mirrors) std::reverse(face.Corners.begin() + 1, face.Corners.end());
        Faces.push_back(std::move(face));
    }
    for (Lamp lamp : other.Lamps) {
        lamp.Position = transform * glm::vec4(lamp.Position, 1);
        Lamps.push_back(std::move(lamp));
    }
}

size_t Mesh::TriangleCount() const {
    size_t count = 0;
    for (const Face& face : Faces) count += face.Corners.size() - 2;
    return count;
}

glm::quat Turn(glm::vec3 degrees) {
    const glm::vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, glm::vec3(0, 1, 0)) * glm::angleAxis(angles.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(angles.z, glm::vec3(0, 0, 1));
}

glm::mat4 Placement(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation), scale);
}

glm::vec3 ToLinear(glm::vec3 srgb) {
    return glm::convertSRGBToLinear(glm::clamp(srgb, 0.f, 1.f));
}

glm::vec3 ToSrgb(glm::vec3 linear) {
    return glm::convertLinearToSRGB(linear);
}

}  // namespace ModelKit
