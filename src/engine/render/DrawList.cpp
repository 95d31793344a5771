/*
 * Gathers quads into shared vertices and indices, which batches split into runs by texture and
 * material.
 */
#include "engine/render/DrawList.h"

namespace Engine {

void DrawList::Clear() {
    Vertices.clear();
    Indices.clear();
    Batches.clear();
}

void DrawList::UseBatch(const Shared<Texture>& texture, const Shared<Material>& material) {
    if (!Batches.empty()) {
        const DrawBatch& last = Batches.back();
        // A batch with a scissor is not continued, or its clipping would also cut what comes next.
        if (last.Texture == texture && last.Material == material && !last.Scissor) return;
    }
    // Starts empty where the indices end; `AddQuad` then lengthens it.
    Batches.push_back({.Texture = texture, .Material = material, .FirstIndex = std::uint32_t(Indices.size())});
}

void DrawList::AddQuad(const std::array<Vec3, 4>& corners, Color32 color, Rect uv) {
    // The quad's indices must be counted in some batch, so one without a texture is opened.
    if (Batches.empty()) UseBatch({});
    const auto first = std::uint32_t(Vertices.size());
    const Vec2 min = uv.Min(), max = uv.Max();
    Vertices.insert(Vertices.end(), {{corners[0], min, color},
                                     {corners[1], {min.x, max.y}, color},
                                     {corners[2], max, color},
                                     {corners[3], {max.x, min.y}, color}});
    // Two triangles share the diagonal from bottom left to top right. The second quad of a list
    // starts at vertex 4 and adds 4, 5, 6 and 4, 6, 7.
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    Batches.back().IndexCount += 6;
}

void DrawList::AddRect(Rect area, Color32 color, Rect uv) {
    const Vec2 min = area.Min(), max = area.Max();
    AddQuad({Vec3(min, 0), Vec3(min.x, max.y, 0), Vec3(max, 0), Vec3(max.x, min.y, 0)}, color, uv);
}

}  // namespace Engine
