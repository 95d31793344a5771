/*
 * Walks a widget tree depth first and turns it into one list of vertices, indices and batches.
 * `Refresh` decides whether to repaint; `Paint` then sets `_current` for a widget, lets its parts
 * call `Draw`, narrows the clip and goes on to the children. A clip is an index range into
 * `_planes`, which only grows until `Clear` empties it together with the areas, so the areas that
 * `WidgetsAt` searches can keep their ranges.
 */
#include "engine/ui/graphics/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/PerHost.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetPart.h"

namespace Engine {
namespace {

constexpr Rect c_everywhere{-1e7f, -1e7f, 2e7f, 2e7f};
// A software renderer fills a shape that reads no texture for about half the cost. Below this many pixels the draw
// that such a shape takes of its own, and the one that the next text then takes, cost more than they save.
constexpr float c_plainBatchArea = 4096;

// `Image` is initialised from `Glyphs`, so `Glyphs` has to be declared first.
struct SharedAtlas {
    GlyphAtlas Glyphs;
    Shared<Texture> Image = New<Texture>(Glyphs.Side(), Glyphs.Side(), TextureFormat::Alpha, Glyphs.SharedPixels());
};

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The depth of the box's corner that lies furthest out.
float LeastDepth(const HalfPlane& plane, const Rect& box) {
    return plane.Depth(box.Center()) - glm::dot(glm::abs(plane.Normal), box.Size() / 2.f);
}

bool IsPlain(const UiMesh& mesh) {
    const Vec2 solid = Painter::Atlas().SolidUv();
    return std::ranges::all_of(mesh.Vertices, [&](const DrawVertex& vertex) { return vertex.UV == solid; });
}

void Place(std::span<DrawVertex> vertices, const auto& transform, Color tint) {
    for (DrawVertex& vertex : vertices) vertex.Position = Vec3(transform(vertex.Position), 0);
    if (tint == Color::White) return;
    for (DrawVertex& vertex : vertices) vertex.Color = Color32::From(vertex.Color.ToColor() * tint);
}

}  // namespace

float Painter::Quantize(float scale) {
    // Up to 0.15 of an octave above a step still rounds down: 1.1 gives 1, while 1.2 gives about
    // 1.41. The clamp keeps zero and negative scales away from the logarithm.
    return std::exp2(std::ceil(2 * std::log2(Clamp(scale, 0.125f, 256)) - 0.3f) / 2);
}

GlyphAtlas& Painter::Atlas() {
    return PerHost<SharedAtlas>().Glyphs;
}

void Painter::UploadAtlas() {
    auto& [glyphs, image] = PerHost<SharedAtlas>();
    const auto [begin, end] = glyphs.TakeChangedRows();
    const int side = glyphs.Side();
    if (end > begin) image->Changed({0, begin, side, end - begin});
}

Painter::Affine Painter::Affine::Then(const SceneObject& child) const {
    Vec2 x(child.LocalScale().x, 0);
    Vec2 y(0, child.LocalScale().y);
    if (const Quat rotation = child.LocalRotation(); rotation != Quat()) {
        x = rotation * Vec3(x, 0);
        y = rotation * Vec3(y, 0);
    }
    return {X * x.x + Y * x.y, X * y.x + Y * y.y, (*this)(child.LocalPosition())};
}

Rect Painter::Affine::Around(const Rect& rect) const {
    const Vec2 centre = (*this)(rect.Center());
    // Half the reach of both sides along each axis: a square of 10 turned by 45 degrees gets a box
    // about 14.1 wide.
    const Vec2 half = (glm::abs(X * rect.Width) + glm::abs(Y * rect.Height)) / 2.f;
    return Rect::FromCorners(centre - half, centre + half);
}

void Painter::Clear() {
    _atlasGeneration = 0;
    _list.Clear();
    _planes.clear();
    _areas.clear();
}

void Painter::Refresh(Widget& root, const Setup& setup) {
    if (!root._pictureIsStale && setup == _setup && _atlasGeneration == Atlas().Generation()) return;
    Clear();
    _setup = setup;
    // Read before painting: should the generation change meanwhile, the next call sees the
    // difference and paints again.
    _atlasGeneration = Atlas().Generation();
    const Clip screen{.Box = setup.Screen.IsEmpty() ? c_everywhere : setup.Screen};
    Paint(root, {{setup.Scale, 0}, {0, setup.Scale}, setup.Origin}, Color::White, screen);
    root._pictureIsStale = false;
}

Painter::State Painter::Enter(const Rect& rect, const Affine& transform, Color tint, const Clip& clip) const {
    State state{
        {transform.X, transform.Y, transform(rect.Min())}, rect.Size(), rect.Size(), _setup.Density, tint, clip};
    // A widget turned or scaled against the root is not snapped to pixels; its density follows its
    // longer axis in steps instead.
    if (transform.X != Vec2(_setup.Scale, 0) || transform.Y != Vec2(0, _setup.Scale)) {
        state.Density *= Quantize(std::max(glm::length(transform.X), glm::length(transform.Y)) / _setup.Scale);
    } else if (!_setup.Screen.IsEmpty()) {
        // The nudge settles edges that fall exactly between two pixels the same way for both neighbours.
        const auto snap = [](Vec2 pixel) { return glm::floor(pixel + 0.51f); };
        // With the nudge, 10.5 goes to 11 even if rounding errors have made it 10.4999.
        state.Corner.Origin = snap(state.Corner.Origin);
        // A side longer than zero keeps at least one pixel, however thin it is, and a side of zero
        // stays at zero.
        const Vec2 hairline = glm::sign(rect.Size());
        state.SnappedSize = glm::max(snap(transform(rect.Max())) - state.Corner.Origin, hairline) / _setup.Scale;
    }
    return state;
}

void Painter::Paint(Widget& widget, const Affine& transform, Color tint, const Clip& clip) {
    if (widget._canvas && !widget._canvas->IsEnabled()) return;
    for (const WidgetPart* part : widget.Parts()) tint = tint * part->Tint();

    // Painting the children overwrites `_current`, so this copy restores it for `DrawAbove`. The
    // child clip narrows the copy alone: it does not cut what the parts draw in `Draw`, but it
    // does cut what they draw above the children.
    State state = _current = Enter(widget.LocalRect(), transform, tint, clip);
    // Areas are stored in painting order, which is why `WidgetsAt` reads them backwards to find
    // the topmost first.
    if (IsVisible(0)) _areas.push_back({&widget, state.Corner, state.Size, clip});
    for (WidgetPart* part : widget.Parts()) {
        part->Draw(*this);
        if (const std::optional<Outline> outline = part->ChildClip())
            state.Clip = Narrow(state.Clip, *outline, transform);
    }
    if (state.Clip.Box.IsEmpty()) return;

    widget.ForEachChild([&](Widget& child) {
        const bool standsAlone = child._canvas && child._canvas->Mode == CanvasMode::World;
        // Children start from the unsnapped transform, so that rounding does not add up down the
        // tree.
        if (!standsAlone) Paint(child, transform.Then(child.Owner()), tint, state.Clip);
    });
    _current = state;
    for (WidgetPart* part : widget.Parts()) part->DrawAbove(*this);
}

Painter::Clip Painter::Narrow(const Clip& outer, const Outline& outline, const Affine& transform) {
    const std::size_t begin = _planes.size();
    // The outer planes are copied because those of other widgets may lie behind them, and a clip
    // has to be one unbroken range.
    for (std::size_t i = outer.Begin; i < outer.End; ++i) _planes.push_back(_planes[i]);

    std::vector<Vec2> points = outline.Points();
    // A mirroring transform turns counter-clockwise into clockwise, and every plane would then
    // keep the wrong side.
    if (Cross(transform.X, transform.Y) < 0) std::ranges::reverse(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& next = points[(i + 1) % points.size()];
        // An edge of next to no length gives no dependable direction for a normal.
        if (glm::distance(next, points[i]) > 0.01f)
            _planes.push_back(HalfPlane::LeftOf(transform(points[i]), transform(next)));
    }
    return {begin, _planes.size(), outer.Box.Intersection(transform.Around(outline.Box))};
}

std::span<const HalfPlane> Painter::Planes(const Clip& clip) const {
    // The span points into `_planes`, so it must not be kept across a call of `Narrow`, which may
    // move the list.
    return std::span(_planes).subspan(clip.Begin, clip.End - clip.Begin);
}

bool Painter::IsVisible(float margin) const {
    // Only the clip's box is tested, so a widget that is hidden by a slanted plane alone still
    // counts as visible.
    return _current.Corner.Around(Rect::FromCorners(Vec2(-margin), _current.Size + margin)).Overlaps(_current.Clip.Box);
}

void Painter::Draw(const UiMesh& mesh, const Rect& bounds, Color tint, const Shared<Texture>& texture,
                   const Shared<Material>& material) {
    tint = _current.Tint * tint;
    if (mesh.Indices.empty() || tint.A <= 0) return;

    // `bounds` has to enclose the whole mesh, since the test that skips clipping looks at this box
    // and not at the vertices.
    const Rect box = _current.Corner.Around(bounds);
    const bool plain = !texture && !material && box.Width * box.Height >= c_plainBatchArea && IsPlain(mesh);
    _list.UseBatch(texture || material || plain ? texture : PerHost<SharedAtlas>().Image, material);
    const auto append = [&](const UiMesh& source) {
        const auto first = static_cast<std::uint32_t>(_list.Vertices.size());
        _list.Vertices.insert(_list.Vertices.end(), source.Vertices.begin(), source.Vertices.end());
        _list.Indices.insert(_list.Indices.end(), source.Indices.begin(), source.Indices.end());
        // A mesh counts its vertices from 0: behind 100 vertices already in the list, its index 2
        // becomes 102.
        for (std::uint32_t& index : std::span(_list.Indices).last(source.Indices.size())) index += first;
        _list.Batches.back().IndexCount += source.Indices.size();
        return std::span(_list.Vertices).subspan(first);
    };

    const std::span<const HalfPlane> planes = Planes(_current.Clip);
    if (std::ranges::all_of(planes, [&](const HalfPlane& plane) { return LeastDepth(plane, box) >= 0; })) {
        Place(append(mesh), _current.Corner, tint);
    } else {
        // The planes are in the painter's space, so the vertices have to be placed before they are
        // cut. Working on a copy leaves the caller's mesh fit for drawing again.
        UiMesh clipped = mesh;
        Place(clipped.Vertices, _current.Corner, tint);
        clipped.Clip(planes);
        append(clipped);
    }
}

void Painter::FillRect(const Rect& rect, Color color) {
    UiMesh mesh;
    mesh.AddQuad(rect.Min(), rect.Max(), Atlas().SolidUv(), Atlas().SolidUv(), Color32::From(color));
    Draw(mesh, rect);
}

std::vector<Handle<Widget>> Painter::WidgetsAt(Vec2 point) const {
    std::vector<Handle<Widget>> found;
    for (auto area = _areas.rbegin(); area != _areas.rend(); ++area) {
        const auto& [x, y, origin] = area->Corner;
        // Solves origin + x * a + y * b = point for a and b. With axes (2, 0) and (0, 2) and a
        // point (6, 4) from the origin, that is (12, 8) / 4 = (3, 2).
        const Vec2 local = Vec2(Cross(point - origin, y), Cross(x, point - origin)) / Cross(x, y);
        if (!Rect::FromCorners({}, area->Size).Contains(local) || !area->Clip.Box.Contains(point)) continue;
        const auto inside = [&](const HalfPlane& plane) { return plane.Depth(point) >= 0; };
        if (area->Widget && std::ranges::all_of(Planes(area->Clip), inside)) found.push_back(area->Widget);
    }
    return found;
}

}  // namespace Engine
