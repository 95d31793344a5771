#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One glyph of a shaped run. Lengths are in ems, y up.
struct FaceGlyph {
    std::uint32_t Index = 0;
    /// The first character that the glyph stands for.
    std::uint32_t Character = 0;
    float Advance = 0;
    float OffsetX = 0;
    float OffsetY = 0;
};

/// Coverage, top row first. `Left` and `Top` lead from the pen to the top left corner, y up.
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    std::vector<std::uint8_t> Pixels;
};

/// One font file.
class FontFace {
public:
    /// The placeholder face, which shows a box for every character.
    FontFace();
    /// Throws when the bytes are not a scalable font.
    explicit FontFace(std::string bytes);
    ~FontFace();

    bool Has(char32_t character) const;
    bool IsBold() const;
    /// In ems.
    float CapHeight() const;

    /// Shapes one run of one direction, with kerning but without ligatures, so that a caret can stand between any two
    /// letters. The glyphs come in the order of the characters, also for a right-to-left run, whose glyphs stand
    /// mirrored: laid out from the left in this order, each is as far from the run's right end as it should be from
    /// its left end.
    std::vector<FaceGlyph> Shape(std::u32string_view characters, bool rightToLeft = false) const;
    /// `outline` grows the shape by that many pixels; `oversampling` stretches the bitmap horizontally.
    GlyphBitmap Rasterize(std::uint32_t glyph, float pixelSize, float outline, int oversampling) const;

private:
    struct Loaded;
    std::unique_ptr<Loaded> _loaded;
};

}  // namespace Engine
