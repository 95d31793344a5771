#pragma once

#include "engine/scene/Maths.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

class FontFace;

/// Where a glyph lies in the atlas, and around the pen in ems (y up). Empty for a blank.
struct AtlasGlyph {
    Vec2 Min{0};
    Vec2 Max{0};
    Vec2 UvMin{0};
    Vec2 UvMax{0};
};

/// Glyphs drawn at the very size that they have on the screen, packed into one coverage picture whose first row is
/// the bottom one. When it is full it starts afresh under a new generation, and what was handed out before is void.
class GlyphAtlas {
public:
    struct Rows {
        int Begin = 0;
        int End = 0;
    };

    explicit GlyphAtlas(int side = 2048);

    /// `outline` is in pixels.
    const AtlasGlyph& Find(const FontFace& face, std::uint32_t glyph, float pixelSize, float outline = 0);
    /// A fully covered spot, with which flat shapes share the texture of text.
    Vec2 SolidUv() const;

    int Side() const { return _side; }
    int Generation() const { return _generation; }
    std::span<const std::uint8_t> Pixels() const { return *_pixels; }
    /// The very pixels, which a texture may show.
    std::shared_ptr<const std::vector<std::uint8_t>> SharedPixels() const { return _pixels; }
    /// The rows written since the last call.
    Rows TakeChangedRows();

private:
    struct Key {
        const FontFace* Face;
        std::uint32_t Glyph;
        std::uint16_t QuarterPixels;
        std::uint16_t OutlineHalfPixels;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Shelf {
        int Y;
        int Height;
        int Used;
    };

    AtlasGlyph Draw(const Key& key);
    glm::ivec2 Allocate(glm::ivec2 size);
    void Reset();

    int _side;
    int _generation = 0;
    std::shared_ptr<std::vector<std::uint8_t>> _pixels = std::make_shared<std::vector<std::uint8_t>>();
    std::vector<Shelf> _shelves;
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    Rows _changed;
};

}  // namespace Engine
