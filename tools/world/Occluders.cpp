/*
 * Finds whether, and where, a ray meets the triangles of a mesh. The constructor cuts the faces
 * into triangles, and AddBox sorts them in place into a tree of boxes kept as a flat list; Nearest
 * and Blocks both walk it through Cast. The leaves view stretches of _triangles, so that vector
 * must not change once the boxes exist.
 */
#include "world/Occluders.h"

#include <algorithm>
#include <limits>

namespace World {
namespace {

constexpr size_t c_leafTriangles = 4;

struct Extent {
    glm::vec3 Low{std::numeric_limits<float>::max()};
    glm::vec3 High{std::numeric_limits<float>::lowest()};

    void Include(glm::vec3 point) {
        Low = glm::min(Low, point);
        High = glm::max(High, point);
    }
};

}  // namespace

// Here u and v are the hit's shares of EdgeA and EdgeB, and distance counts lengths of direction.
// The determinant is negative when the ray runs along EdgeA x EdgeB, hence from behind.
std::optional<Occluders::Hit> Occluders::Triangle::Meet(glm::vec3 from, glm::vec3 direction, float reach) const {
    const glm::vec3 p = glm::cross(direction, EdgeB), offset = from - Corner;
    const float determinant = glm::dot(EdgeA, p);
    if (std::abs(determinant) < 1e-9f) return {};
    const float u = glm::dot(offset, p) / determinant;
    if (u < 0 || u > 1) return {};
    const glm::vec3 q = glm::cross(offset, EdgeA);
    const float v = glm::dot(direction, q) / determinant, distance = glm::dot(EdgeB, q) / determinant;
    if (v < 0 || u + v > 1 || distance <= 0 || distance >= reach) return {};
    return Hit{distance, determinant < 0};
}

Occluders::Occluders(const ModelKit::Mesh& mesh) {
    for (const ModelKit::Face& face : mesh.Faces) {
        if (face.Surface.Glows) continue;
        const glm::vec3 first = face.Corners[0].Position;
        for (size_t i = 2; i < face.Corners.size(); ++i) {
            _triangles.push_back({first, face.Corners[i - 1].Position - first, face.Corners[i].Position - first});
        }
    }
    if (!_triangles.empty()) AddBox(_triangles);
}

void Occluders::AddBox(std::span<Triangle> triangles) {
    Extent corners, centres;
    for (const Triangle& triangle : triangles) {
        for (const glm::vec3& edge : {glm::vec3(0), triangle.EdgeA, triangle.EdgeB})
            corners.Include(triangle.Corner + edge);
        centres.Include(triangle.Centre());
    }
    const size_t index = _boxes.size();
    // The box goes in before its children to keep the list depth first, and is reached by index
    // afterwards because the list may move as it grows.
    _boxes.push_back({corners.Low - 1e-4f, corners.High + 1e-4f, {}, 0});

    const glm::vec3 size = centres.High - centres.Low;
    const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
    const float middle = centres.Low[axis] + size[axis] / 2;
    const auto upper = std::ranges::partition(triangles, [&](const Triangle& t) { return t.Centre()[axis] < middle; });
    // If all centres coincide, the split leaves one side empty; without a leaf here the recursion
    // would never end.
    if (triangles.size() <= c_leafTriangles || upper.empty() || upper.size() == triangles.size()) {
        _boxes[index].Triangles = triangles;
    } else {
        AddBox(triangles.first(triangles.size() - upper.size()));
        AddBox(triangles.last(upper.size()));
    }
    // The children are in by now, so this is the first box past the subtree: a root with two
    // leaves gets 3, the leaves 2 and 3.
    _boxes[index].Next = _boxes.size();
}

std::optional<Occluders::Hit> Occluders::Nearest(glm::vec3 from, glm::vec3 direction, float reach) const {
    return Cast(from, direction, reach, false);
}

bool Occluders::Blocks(glm::vec3 from, glm::vec3 direction, float reach) const {
    return Cast(from, direction, reach, true).has_value();
}

std::optional<Occluders::Hit> Occluders::Cast(glm::vec3 from, glm::vec3 direction, float reach, bool anyWillDo) const {
    const glm::vec3 inverse = 1.f / (direction + 1e-12f);
    std::optional<Hit> nearest;
    for (size_t i = 0; i < _boxes.size();) {
        const Box& box = _boxes[i];
        const glm::vec3 a = (box.Low - from) * inverse, b = (box.High - from) * inverse;
        const glm::vec3 enter = glm::min(a, b), leave = glm::max(a, b);
        if (std::max({enter.x, enter.y, enter.z, 0.f}) > std::min({leave.x, leave.y, leave.z, reach})) {
            i = box.Next;
            continue;
        }
        for (const Triangle& triangle : box.Triangles) {
            const std::optional<Hit> hit = triangle.Meet(from, direction, reach);
            if (!hit) continue;
            if (anyWillDo) return hit;
            nearest = hit;
            // From here on only nearer hits count, and boxes further away are passed over.
            reach = hit->Distance;
        }
        // An inner box has no triangles, so this steps to its first child; after a leaf it equals
        // Next.
        ++i;
    }
    return nearest;
}

}  // namespace World
