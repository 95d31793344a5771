/*
 * Packs glyph bitmaps into one square picture and remembers where each lies. Find rounds the
 * request to a key and calls Draw for a new one, and Draw gets its place from Allocate, which
 * fills horizontal shelves. When no room is left, Reset wipes picture and map and raises the
 * generation, so a caller must compare Generation after Find before using older results. Changed
 * rows gather until TakeChangedRows collects them.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/FontFace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

constexpr float c_minPixelSize = 4;
constexpr float c_maxPixelSize = 256;
constexpr float c_maxOutline = 32;
/// Small glyphs are drawn twice as wide, so that they stay crisp when they fall between two pixels.
constexpr float c_oversampleBelow = 48;
constexpr int c_solidSide = 4;
constexpr int c_shelfStep = 4;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    // The glyph takes the upper 32 bits, the size the next 16 and the outline the last 16, so none
    // overlaps another.
    const std::uint64_t packed =
        std::uint64_t{key.Glyph} << 32 | std::uint32_t{key.QuarterPixels} << 16 | key.OutlineHalfPixels;
    return std::hash<const void*>()(key.Face) ^ packed;
}

GlyphAtlas::GlyphAtlas(int side) : _side(side) {
    Reset();
}

const AtlasGlyph& GlyphAtlas::Find(const FontFace& face, std::uint32_t glyph, float pixelSize, float outline) {
    // Nearby sizes share one drawing: 13.3 pixels round to 53 quarters and are drawn at 13.25.
    const float size = std::clamp(pixelSize, c_minPixelSize, c_maxPixelSize);
    const Key key{&face, glyph, static_cast<std::uint16_t>(std::lround(size * 4)),
                  static_cast<std::uint16_t>(std::lround(std::clamp(outline, 0.0f, c_maxOutline) * 2))};
    if (const auto known = _glyphs.find(key); known != _glyphs.end()) return known->second;
    // Draw may reset the atlas and clear the map, so the entry is made only afterwards. Blanks are
    // stored too.
    const AtlasGlyph drawn = Draw(key);
    return _glyphs[key] = drawn;
}

AtlasGlyph GlyphAtlas::Draw(const Key& key) {
    const float size = static_cast<float>(key.QuarterPixels) / 4;
    const int oversampling = size < c_oversampleBelow ? 2 : 1;
    const GlyphBitmap bitmap =
        key.Face->Rasterize(key.Glyph, size, static_cast<float>(key.OutlineHalfPixels) / 2, oversampling);

    // A clear rim keeps filtering from reaching the neighbours.
    const glm::ivec2 rim(oversampling, 1);
    const glm::ivec2 cell = glm::ivec2(bitmap.Width, bitmap.Height) + rim * 2;
    if (bitmap.Pixels.empty() || std::max(cell.x, cell.y) > _side / 2) return {};

    // The extra row and column part neighbouring cells. Allocate may wipe the picture and set
    // _changed, so it must run before the pixels are written and the rows noted.
    const glm::ivec2 corner = Allocate(cell + 1);
    for (int row = 0; row < bitmap.Height; ++row) {
        // Turns the bitmap over. With corner.y 5, rim 1 and height 10, row 0 lands in row 15 and
        // row 9 in row 6.
        const int y = corner.y + rim.y + bitmap.Height - 1 - row;
        std::copy_n(&bitmap.Pixels[row * bitmap.Width], bitmap.Width, &(*_pixels)[y * _side + corner.x + rim.x]);
    }
    // An End of 0 means that nothing is pending, and the Begin of 0 beside it must not pull the
    // span down to the first row.
    _changed.Begin = _changed.End > 0 ? std::min(_changed.Begin, corner.y) : corner.y;
    _changed.End = std::max(_changed.End, corner.y + cell.y);

    // Dividing by the stretched width undoes the oversampling, so the quad has the glyph's true
    // proportions.
    const Vec2 pixelsPerEm(size * static_cast<float>(oversampling), size);
    const glm::ivec2 origin = glm::ivec2(bitmap.Left, bitmap.Top - bitmap.Height) - rim;
    const auto side = static_cast<float>(_side);
    return {Vec2(origin) / pixelsPerEm, Vec2(origin + cell) / pixelsPerEm, Vec2(corner) / side,
            Vec2(corner + cell) / side};
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
    // Rounding up, 21 to 24 for instance, lets glyphs of similar height share a shelf.
    const int height = (size.y + c_shelfStep - 1) / c_shelfStep * c_shelfStep;
    for (Shelf& shelf : _shelves)
        if (shelf.Height == height && shelf.Used + size.x <= _side)
            return {std::exchange(shelf.Used, shelf.Used + size.x), shelf.Y};

    // The last shelf is the topmost. Reset replaces the list, so its end is read anew below.
    if (_shelves.back().Y + _shelves.back().Height + height > _side) Reset();
    _shelves.push_back({_shelves.back().Y + _shelves.back().Height, height, size.x});
    return {0, _shelves.back().Y};
}

void GlyphAtlas::Reset() {
    ++_generation;
    _glyphs.clear();
    // In place, since a texture may show them.
    _pixels->assign(static_cast<std::size_t>(_side) * _side, 0);
    for (int y = 0; y < c_solidSide; ++y) std::fill_n(&(*_pixels)[y * _side], c_solidSide, 255);
    // The shelf of the solid block counts as full and is one row higher than the block, which
    // keeps glyphs off it.
    _shelves = {{0, c_solidSide + 1, _side}};
    _changed = {0, _side};
}

Vec2 GlyphAtlas::SolidUv() const {
    // The middle of the block, two pixels from its edges, so filtering meets only covered pixels.
    return Vec2(c_solidSide / 2.0f / static_cast<float>(_side));
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() {
    return std::exchange(_changed, {});
}

}  // namespace Engine
