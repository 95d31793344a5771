/*
 * Turns a sprite, a plain shape or a whole texture into a coloured mesh. Image first settles the
 * rectangle, then fills it with up to nine sprite quads or with loops of an outline, and last
 * clips the finished triangles to the fill amount. The sizes it reports for layout come from the
 * same natural size that keeps the aspect when it builds. Colours, gradient included, are baked
 * into the vertices.
 */
#include "engine/ui/graphics/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/types/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

// A sprite of 100 pixels per unit shows one pixel to one interface unit; at 200, a pixel takes
// half a unit.
float UnitsPerPixel(const Sprite& sprite) {
    return 100 / sprite.PixelsPerUnit;
}

/// A material's shader expects the usual coordinates; otherwise plain colour comes from the glyph atlas.
Rect PlainUv(const Shared<Material>& material) {
    // Both corners are the same point, so every vertex of a plain shape samples that one solid
    // spot.
    const Vec2 solid = Painter::Atlas().SolidUv();
    return material ? Rect{0, 0, 1, 1} : Rect::FromCorners(solid, solid);
}

// The largest centred rectangle of these proportions: 50 x 50 in 200 x 100 scales by min(4, 2) and
// becomes 100 x 100. Both proportions must be above zero.
Rect FitInside(const Rect& rect, Vec2 proportions) {
    const Vec2 half = proportions * std::min(rect.Width / proportions.x, rect.Height / proportions.y) / 2.f;
    return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

/// Keeps the wedge between two shares of a turn from the top, at most half a turn apart.
void KeepWedge(UiMesh& mesh, Vec2 centre, float from, float to, float handedness) {
    // Each edge is a line through the centre, and its side says which half stays. Clockwise from 0
    // to 0.25, the first edge keeps what is right of the centre and the second what is above it:
    // the top right quarter. A handedness of -1 mirrors this.
    const auto edge = [&](float turn, float side) {
        const Vec2 normal = Vec2(std::cos(turn * 2 * Pi) * handedness, -std::sin(turn * 2 * Pi)) * side;
        return HalfPlane{normal, glm::dot(normal, centre)};
    };
    mesh.Clip(std::array{edge(from, 1), edge(to, -1)});
}

void KeepShare(UiMesh& mesh, const Rect& rect, FillDirection direction, float amount) {
    if (direction == FillDirection::Clockwise || direction == FillDirection::CounterClockwise) {
        const float handedness = direction == FillDirection::Clockwise ? 1 : -1;
        // Two half planes can't leave more than half a turn, so a larger share is made of two
        // wedges: 0.75 gives 0 to 0.5 and 0.5 to 0.75. The copy has to be taken before the first
        // wedge clips the mesh.
        UiMesh secondHalf = amount > 0.5f ? mesh : UiMesh();
        KeepWedge(mesh, rect.Center(), 0, std::min(amount, 0.5f), handedness);
        KeepWedge(secondHalf, rect.Center(), 0.5f, amount, handedness);
        mesh.Append(secondHalf);
        return;
    }
    // Indexed by FillDirection, so the order must match its first four values.
    static const Vec2 c_ways[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Vec2 way = c_ways[static_cast<int>(direction)];
    // The moving edge of the fill: growing right at 0.25 in a width of 200, it lies 50 left of the
    // centre, and what is beyond it is clipped away.
    const Vec2 front = rect.Center() + way * rect.Size() * (amount - 0.5f);
    mesh.Clip(std::array{HalfPlane{-way, glm::dot(-way, front)}});
}

}  // namespace

DESCRIBE(Image) {
    type.Base<Graphic>()
        .Property("Sprite", &Image::GetSprite, &Image::SetSprite)
        .PROPERTIES(KeepAspect, FillAmount, Fill, Cut, Radius, Stroke, StrokeColor, TopShade, BottomShade)
        .FIELDS(Solid);
}

Shared<Texture> Image::MainTexture() const {
    return _sprite ? _sprite->Texture : nullptr;
}

/// Zero for a backdrop, which takes the size of what it holds.
Vec2 Image::NaturalSize() const {
    if (!_sprite || _sprite->Border != Vec4(0) || _sprite->Area.IsEmpty()) return {};
    return _sprite->Area.Size() * UnitsPerPixel(*_sprite);
}

// With a fixed height the width follows the proportions: a 200 x 100 sprite at height 50 asks for
// 100.
float Image::ContentWidth() {
    const Vec2 natural = NaturalSize();
    const Length height = GetWidget().Sizing().Height;
    return natural.y > 0 && height.Mode == Length::Kind::Fixed ? height.Value * natural.x / natural.y : natural.x;
}

// An automatic width that is roomy enough keeps the natural height; a set or a narrower width
// scales it. A 200 x 100 sprite that gets 50 is 25 high.
float Image::ContentHeight(float width) {
    const Vec2 natural = NaturalSize();
    const bool widthIsGiven = GetWidget().Sizing().Width.Mode != Length::Kind::Auto;
    return natural.x > 0 && (widthIsGiven || width < natural.x) ? width * natural.y / natural.x : natural.y;
}

void Image::Build(UiMesh& mesh, Vec2 size, float density) {
    // The builders below divide by the width and height, so an empty rectangle must not reach
    // them.
    if (size.x <= 0 || size.y <= 0 || _fillAmount <= 0) return;
    Rect rect = Rect::FromCorners({}, size);
    if (const Vec2 natural = NaturalSize(); _keepAspect && natural.x > 0) rect = FitInside(rect, natural);

    if (_sprite)
        BuildSprite(mesh, rect);
    else
        BuildShape(mesh, rect, 1 / density);
    if (_fillAmount < 1) KeepShare(mesh, rect, _fill, _fillAmount);
}

void Image::BuildSprite(UiMesh& mesh, const Rect& rect) const {
    if (GetColor().A <= 0 || _sprite->Area.IsEmpty()) return;
    const Rect uv = _sprite->UV();
    const Vec2 low(_sprite->Border.x, _sprite->Border.y);
    const Vec2 high(_sprite->Border.z, _sprite->Border.w);
    // Borders that do not fit shrink together, keeping their proportions.
    const Vec2 room = rect.Size() / glm::max(low + high, 0.001f);
    // Borders of 20 + 20 in a width of 30 allow at most 0.75, so each becomes 15 and no room is
    // left for the middle.
    const float scale = std::min({UnitsPerPixel(*_sprite), room.x, room.y});
    const Vec2 texel = uv.Size() / _sprite->Area.Size();

    // Four grid lines each way bound the nine cells. Cells without width or height are skipped, so
    // a sprite with no border comes out as its middle quad alone.
    const Vec2 lines[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    const Vec2 uvLines[] = {uv.Min(), uv.Min() + low * texel, uv.Max() - high * texel, uv.Max()};
    const auto at = [](const Vec2* grid, int x, int y) { return Vec2(grid[x].x, grid[y].y); };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (lines[x].x < lines[x + 1].x && lines[y].y < lines[y + 1].y)
                mesh.AddQuad(at(lines, x, y), at(lines, x + 1, y + 1), at(uvLines, x, y), at(uvLines, x + 1, y + 1),
                             {});
    // Colours the vertices by their height in the whole rectangle, so the gradient runs across the
    // slices without starting anew.
    for (DrawVertex& vertex : mesh.Vertices)
        vertex.Color = Color32::From(Shaded((vertex.Position.y - rect.Y) / rect.Height));
}

void Image::BuildShape(UiMesh& mesh, const Rect& rect, float pixel) const {
    const bool filled = GetColor().A > 0;
    const bool stroked = _stroke > 0 && _strokeColor.A > 0;
    if (!filled && !stroked) return;

    const Rect uv = PlainUv(GetMaterial());
    if (!stroked && _cut <= 0 && _radius <= 0) {
        mesh.AddQuad(rect.Min(), rect.Max(), uv.Min(), uv.Max(), Color32::From(Shaded(0)));
        // Relies on this quad being the first in the mesh and on vertices 2 and 3 being its top
        // ones.
        mesh.Vertices[2].Color = mesh.Vertices[3].Color = Color32::From(Shaded(1));
        return;
    }

    // Loops from the outside in, a pixel apart wherever the colour changes: that is what smooths the edges.
    const Outline outline{rect, _cut, _radius};
    std::size_t count = 0;
    static std::vector<Vec2> points;  // only ever scratch, kept to save an allocation a loop
    const auto loop = [&](float inset, bool ofStroke, float alpha) {
        outline.Points(inset, points);
        for (const Vec2& point : points) {
            const Vec2 share = (point - rect.Min()) / rect.Size();
            const Color color = ofStroke ? _strokeColor : Shaded(share.y);
            mesh.AddVertex(point, uv.Min() + uv.Size() * share, Color32::From(color.WithAlpha(color.A * alpha)));
        }
        // The first loop has nothing to join; each later one is joined to the loop before it.
        if (std::exchange(count, points.size()) > 0) mesh.JoinLastLoops(count);
    };
    loop(-pixel / 2, stroked, 0);
    loop(pixel / 2, stroked, 1);
    if (stroked) {
        // The stroke is a whole number of pixels, at least one: 1.2 units at half a unit to a
        // pixel round to 2 pixels, 1 unit wide. At exactly one pixel the loop below would fall on
        // the previous one, so it is left out.
        const float width = std::max(1.f, std::round(_stroke / pixel)) * pixel;
        if (width > pixel) loop(width - pixel / 2, true, 1);
        // Over a fill, the stroke blends into the fill's colour; without one, it fades out in its
        // own.
        loop(width + pixel / 2, !filled, filled ? 1 : 0);
    }
    if (filled) mesh.FillLast(count);
}

DESCRIBE(RawImage) {
    type.Base<Graphic>().Property("Texture", &RawImage::GetTexture, &RawImage::SetTexture).FIELDS(Solid);
}

void RawImage::Build(UiMesh& mesh, Vec2 size, float) {
    const Rect uv = _texture ? Rect{0, 0, 1, 1} : PlainUv(GetMaterial());
    if (Alpha() > 0) mesh.AddQuad({}, size, uv.Min(), uv.Max(), Color32::From(GetColor()));
}

}  // namespace Engine
