#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;
class PropertyBlock;

/// One thing to draw: a chunk of a mesh, or a draw list. What it points to lasts until the camera has drawn.
struct DrawItem {
    Mat4 Model{1};
    /// In the world.
    Engine::Bounds Bounds{};
    int Layer = 0;
    int SortOrder = 0;
    /// For a list it only says when the list is drawn, and may be absent.
    const Engine::Material* Material = nullptr;
    const PropertyBlock* Overrides = nullptr;

    const Engine::Mesh* Mesh = nullptr;
    const Engine::Mesh::Chunk* Chunk = nullptr;
    std::span<const Vec4> JointRows{};
    const Texture* Lightmap = nullptr;
    Vec4 LightmapScaleOffset{};

    const DrawList* List = nullptr;

    // Set by the view.
    int Queue = 0;
    float Distance = 0;
};

/// What one camera sees in this frame, culled and in drawing order.
class View {
public:
    explicit View(const Camera& camera);
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    bool Sees(const Bounds& bounds) const;
    /// Does nothing for an item that is out of sight.
    void Add(const DrawItem& item);
    /// All shadows of a view are drawn in one call.
    void AddShadow(Vec3 center, float radius, Color color);

    std::span<const DrawItem> Opaque() const { return std::span(_items).first(_opaqueCount); }
    std::span<const DrawItem> Transparent() const { return std::span(_items).subspan(_opaqueCount); }
    bool IsEmpty() const { return _items.empty(); }
    bool HasMeshes() const;
    /// The pixels of the viewport, counted from its own corner, that the items may touch: an area for each group of
    /// items that overlap on the screen, apart from the others. Of only those that `counts`, when it is given.
    std::vector<PixelRect> Coverage(bool (*counts)(const DrawItem&) = nullptr) const;

    const Camera& Source;
    const PixelRect Viewport;
    const Mat4 ViewProjection;
    const Vec3 Eye, Right, Up;

private:
    PixelRect AreaOf(const Bounds& bounds) const;
    void AddRenderers();
    void AddSurfaces();
    void Sort();

    std::array<Vec4, 6> _planes;
    std::vector<DrawItem> _items;
    std::size_t _opaqueCount = 0;
    DrawList _shadows;
};

}  // namespace Engine
