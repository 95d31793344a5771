/*
 * Builds indexed triangles for flat shapes and cuts them to convex regions. Callers add vertices
 * first, and `FillLast` or `JoinLastLoops` then makes triangles of the latest ones, so nothing may
 * be added in between. `Clip` takes the mesh apart into triangles, cuts each by every plane in
 * turn and fills what is left through `FillLast`.
 */
#include "engine/ui/graphics/UiMesh.h"

#include <cmath>

namespace Engine {
namespace {

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    const auto mix = [t](std::uint8_t from, std::uint8_t to) {
        // Rounds to the nearest step, as a bare cast would cut the fraction off and darken the
        // blend.
        return static_cast<std::uint8_t>(std::lround(Lerp(from, to, t)));
    };
    return {
        LerpUnclamped(a.Position, b.Position, t),
        LerpUnclamped(a.UV, b.UV, t),
        {mix(a.Color.R, b.Color.R), mix(a.Color.G, b.Color.G), mix(a.Color.B, b.Color.B), mix(a.Color.A, b.Color.A)}};
}

// Keeps the part of a convex polygon on the inner side, which is convex again. A corner on the
// line counts as inside and adds no crossing, so it is not doubled. Depths of 3 and -1 cross at 3
// / 4 of the edge; a triangle that loses one corner comes out with four. `kept` must be another
// list than `polygon`.
void CutPolygon(const std::vector<DrawVertex>& polygon, const HalfPlane& plane, std::vector<DrawVertex>& kept) {
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DrawVertex& from = polygon[i];
        const DrawVertex& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = plane.Depth(from.Position);
        const float toDepth = plane.Depth(to.Position);
        if (fromDepth >= 0) kept.push_back(from);
        if (fromDepth * toDepth < 0) kept.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
}

}  // namespace

void UiMesh::Clear() {
    Vertices.clear();
    Indices.clear();
}

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color) {
    const auto first = static_cast<std::uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {{Vec3(min, 0), uvMin, color},
                                     {Vec3(max.x, min.y, 0), {uvMax.x, uvMin.y}, color},
                                     {Vec3(max, 0), uvMax, color},
                                     {Vec3(min.x, max.y, 0), {uvMin.x, uvMax.y}, color}});
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Meshes are rebuilt whole whenever a widget changes size, so these two grow the list once and then fill it in.

void UiMesh::FillLast(std::size_t count) {
    // Also keeps `count - 2` from wrapping round. Five vertices give a fan of three triangles
    // about the first.
    if (count < 3) return;
    const auto end = static_cast<std::uint32_t>(Vertices.size());
    const auto first = static_cast<std::uint32_t>(end - count);
    std::size_t at = Indices.size();
    Indices.resize(at + 3 * (count - 2));
    for (std::uint32_t i = first + 2; i < end; ++i) {
        Indices[at++] = first;
        Indices[at++] = i - 1;
        Indices[at++] = i;
    }
}

void UiMesh::JoinLastLoops(std::size_t count) {
    const auto loop = static_cast<std::uint32_t>(count);
    // The list must hold at least `2 * count` vertices. With 8 vertices and a count of 4, the
    // first pair of triangles is 0, 1, 5 and 0, 5, 4, and the last side wraps back to 0 and 4.
    const auto inner = static_cast<std::uint32_t>(Vertices.size() - count);
    const std::uint32_t outer = inner - loop;
    std::size_t at = Indices.size();
    Indices.resize(at + 6 * count);
    for (std::uint32_t i = 0; i < loop; ++i) {
        const std::uint32_t next = i + 1 == loop ? 0 : i + 1;
        for (const std::uint32_t index : {outer + i, outer + next, inner + next, outer + i, inner + next, inner + i})
            Indices[at++] = index;
    }
}

void UiMesh::Append(const UiMesh& other) {
    // Indices go first, while `Vertices.size()` is still the number of vertices before the
    // appended ones.
    for (const std::uint32_t index : other.Indices) Indices.push_back(index + Vertices.size());
    Vertices.insert(Vertices.end(), other.Vertices.begin(), other.Vertices.end());
}

void UiMesh::Clip(std::span<const HalfPlane> planes) {
    UiMesh clipped;
    std::vector<DrawVertex> polygon;
    std::vector<DrawVertex> rest;
    for (std::size_t i = 0; i + 2 < Indices.size(); i += 3) {
        // Triangles stop sharing vertices here: a quad that lies wholly inside goes from 4
        // vertices to 6.
        polygon = {Vertices[Indices[i]], Vertices[Indices[i + 1]], Vertices[Indices[i + 2]]};
        for (const HalfPlane& plane : planes) {
            CutPolygon(polygon, plane, rest);
            polygon.swap(rest);
        }
        // Nothing is left, or the triangle only touches the region at a corner or along an edge.
        if (polygon.size() < 3) continue;
        clipped.Vertices.insert(clipped.Vertices.end(), polygon.begin(), polygon.end());
        clipped.FillLast(polygon.size());
    }
    *this = std::move(clipped);
}

Rect UiMesh::Bounds() const {
    if (Vertices.empty()) return {};
    // Starting from a vertex rather than from zero keeps the origin out of the box unless the mesh
    // reaches it.
    Vec2 min = Vertices.front().Position;
    Vec2 max = min;
    for (const DrawVertex& vertex : Vertices) {
        min = glm::min(min, Vec2(vertex.Position));
        max = glm::max(max, Vec2(vertex.Position));
    }
    return Rect::FromCorners(min, max);
}

}  // namespace Engine
