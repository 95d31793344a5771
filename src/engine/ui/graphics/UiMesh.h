#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/graphics/Outline.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// The triangles of one graphic.
struct UiMesh {
    std::vector<DrawVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear();
    void AddVertex(Vec2 position, Vec2 uv, Color32 color) { Vertices.push_back({Vec3(position, 0), uv, color}); }
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color);
    /// Fills the convex polygon made of the last `count` vertices.
    void FillLast(std::size_t count);
    /// Joins the last `count` vertices to the `count` before them, as two closed loops.
    void JoinLastLoops(std::size_t count);
    void Append(const UiMesh& other);
    /// Keeps what lies inside all the half planes.
    void Clip(std::span<const HalfPlane> planes);
    Rect Bounds() const;
};

}  // namespace Engine
