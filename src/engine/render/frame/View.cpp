/*
 * Collects what one camera sees: the constructor derives the six planes of its frustum, lets the
 * enabled renderers submit their items, adds the surfaces placed in the world, and sorts. `Add` is
 * the gate that the items pass, dropping what is out of sight or has no shader, so later code can
 * use a material's shader unchecked. Items added after the constructor would be neither sorted nor
 * counted as opaque.
 */
#include "engine/render/frame/View.h"

#include <algorithm>
#include <tuple>

#include "core/SortBy.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// The list must have a vertex, which both callers make sure of.
Bounds BoundsOf(const DrawList& list) {
    Bounds bounds{list.Vertices.front().Position, list.Vertices.front().Position};
    for (const DrawVertex& vertex : list.Vertices) bounds.Encapsulate(vertex.Position);
    return bounds;
}

bool IsOpaque(const DrawItem& item) {
    return item.Queue <= RenderQueues::LastOpaque;
}

}  // namespace

View::View(const Camera& camera)
    : Source(camera),
      Viewport(camera.Pixels()),
      ViewProjection(camera.Projection() * camera.View()),
      Eye(camera.Owner().Position()),
      Right(camera.Owner().Right()),
      Up(camera.Owner().Up()) {
    const Mat4 rows = glm::transpose(ViewProjection);
    // A point is inside when its clip x, y and z lie between -w and w. Each sum or difference of
    // rows is one of these six conditions, as a plane that is not negative on the inner side. The
    // planes are not normalised, which is enough for testing signs.
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    AddRenderers();
    AddSurfaces();
    Sort();
}

bool View::Sees(const Bounds& bounds) const {
    const Vec3 center = bounds.Center(), extents = bounds.Extents();
    return std::ranges::all_of(_planes, [&](const Vec4& plane) {
        // Tests the corner that lies farthest along the plane's normal. For the plane (1, 0, 0, 5)
        // and an extent of 2, a centre at x = -6 gives 1 and passes, one at -8 gives -1 and is
        // culled. A box near a corner of the frustum may pass though it is outside.
        return glm::dot(Vec3(plane), center) + glm::dot(glm::abs(Vec3(plane)), extents) + plane.w >= 0;
    });
}

void View::Add(const DrawItem& item) {
    if (!Sees(item.Bounds) || (item.Material && !item.Material->Shader)) return;
    DrawItem& added = _items.emplace_back(item);
    added.Queue = item.Material ? item.Material->Queue() : RenderQueues::Transparent;
    added.Distance = glm::distance(Eye, item.Bounds.Center());
}

void View::AddShadow(Vec3 center, float radius, Color color) {
    const Vec3 right = Axis::Right * radius, ahead = Axis::Forward * radius;
    if (color.A <= 0 || !Sees({center - right - ahead, center + right + ahead})) return;
    // One material for all blobs keeps them in a single batch, and `AddRenderers` takes the
    // material of the first batch for the whole list.
    static const Shared<Material> material = Material::WithShader("Shadow/Blob");
    _shadows.UseBatch({}, material);
    _shadows.AddQuad({center - right - ahead, center - right + ahead, center + right + ahead, center + right - ahead},
                     Color32::From(color));
}

bool View::HasMeshes() const {
    return std::ranges::any_of(_items, [](const DrawItem& item) { return item.Mesh != nullptr; });
}

std::vector<PixelRect> View::Coverage(bool (*counts)(const DrawItem&)) const {
    std::vector<PixelRect> areas;
    for (const DrawItem& item : _items) {
        if (counts && !counts(item)) continue;
        PixelRect area = AreaOf(item.Bounds);
        if (area.IsEmpty()) continue;
        // An area that grows may come to overlap one that it missed before.
        for (auto other = areas.begin(); other != areas.end();) {
            if (other->Intersection(area).IsEmpty()) {
                ++other;
            } else {
                area = area.Union(*other);
                areas.erase(other);
                // Starts over with the grown area. Each merge removes an entry, so this ends.
                other = areas.begin();
            }
        }
        areas.push_back(area);
    }
    return areas;
}

PixelRect View::AreaOf(const Bounds& bounds) const {
    const PixelRect whole{0, 0, Viewport.Width, Viewport.Height};
    // Inside out at first, so that the first corner replaces both.
    Vec2 min(1), max(-1);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the lower or upper bound of an axis: corner 5,
        // binary 101, is the upper x, lower y and upper z.
        const Vec3 point = glm::mix(bounds.Min, bounds.Max, Vec3(corner & 1, corner >> 1 & 1, corner >> 2));
        const Vec4 clip = ViewProjection * Vec4(point, 1);
        // A corner level with the eye or behind it has no usable place on the screen, so the item
        // may touch every pixel.
        if (clip.w <= 0) return whole;
        // A box entirely beyond one edge is clamped to a strip of no width, which `Coverage` skips
        // as empty.
        const Vec2 onScreen = glm::clamp(Vec2(clip) / clip.w, -1.f, 1.f);
        min = glm::min(min, onScreen);
        max = glm::max(max, onScreen);
    }
    const Vec2 half = Vec2(whole.Width, whole.Height) / 2.f;
    // Rounds outwards, so that pixels touched in part are included: with a width of 100, -0.49 to
    // 0.33 becomes 25.5 to 66.5 and then 25 to 67.
    const glm::ivec2 low = glm::floor((min + 1.f) * half), high = glm::ceil((max + 1.f) * half);
    return whole.Intersection({low.x, low.y, high.x - low.x, high.y - low.y});
}

void View::AddRenderers() {
    for (Renderer* renderer : Renderer::AllEnabled()) {
        if (Source.CullingMask.Contains(renderer->Owner().Layer())) renderer->Submit(*this);
    }
    // The shadows become one item only after all renderers have submitted, since each may add to
    // the list.
    if (_shadows.Batches.empty()) return;
    Add({.Bounds = BoundsOf(_shadows), .Material = _shadows.Batches.front().Material.Get(), .List = &_shadows});
}

void View::AddSurfaces() {
    for (DrawSurface* surface : DrawSurface::Shown()) {
        const SurfacePlacement placement = surface->Placement();
        if (placement.Space != SurfaceSpace::World || !Source.CullingMask.Contains(placement.Layer)) continue;
        const DrawList& list = surface->Geometry();
        if (list.Vertices.empty()) continue;
        Add({.Model = placement.Matrix,
             .Bounds = BoundsOf(list).Transformed(placement.Matrix),
             .SortOrder = placement.SortOrder,
             .List = &list});
    }
}

void View::Sort() {
    SortBy(_items, [](const DrawItem& item) {
        // Opaque items go nearest first, so that the depth test spares hidden pixels; transparent
        // ones go farthest first to blend properly: distances 5 and 9 become -5 and -9, and 9 is
        // drawn first. With the queue as first key the opaque items form the front of the list,
        // which `Opaque` and `Transparent` split by count.
        return std::tuple(item.Queue, item.SortOrder, IsOpaque(item) ? item.Distance : -item.Distance);
    });
    _opaqueCount = std::ranges::count_if(_items, IsOpaque);
}

}  // namespace Engine
