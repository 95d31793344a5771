/*
 * Turns the bytes of a font into shaped runs and coverage bitmaps. One copy of the bytes serves
 * two libraries: HarfBuzz looks up characters, shapes and measures, and FreeType draws the glyph
 * indices that shaping returned. Without a loaded font, shaping and drawing fall back to fixed
 * proportions and a hollow box. Rasterize sets the size on the shared FreeType face although it is
 * const, so calls on one FontFace must not overlap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

constexpr float c_usualCapHeight = 0.7f;
constexpr float c_boxAdvance = 0.6f;
constexpr unsigned c_maxBitmapSide = 1024;

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

// FreeType counts lengths in 64ths: 12.5 pixels become 800.
FT_Fixed To26Dot6(float value) {
    return std::lround(value * 64);
}

// A frame one bitmap pixel thick. The minimum of 3 leaves at least one clear pixel inside. At 32
// pixels and oversampling 2 it is 22 high and 15 * 2 = 30 wide.
GlyphBitmap Box(float pixelSize, int oversampling) {
    const int height = std::max(3, static_cast<int>(pixelSize * c_usualCapHeight));
    const int width = std::max(3, static_cast<int>(pixelSize * c_boxAdvance * 0.8f)) * oversampling;
    GlyphBitmap box{width, height, 0, height, std::vector<std::uint8_t>(width * height, 255)};
    for (int y = 1; y < height - 1; ++y) std::fill_n(&box.Pixels[y * width + 1], width - 2, 0);
    return box;
}

GlyphBitmap Copy(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    // An oversized picture is returned empty, which looks to the caller like a blank glyph.
    if (source.width > c_maxBitmapSide || source.rows > c_maxBitmapSide) return {};
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), glyph.left, glyph.top, {}};
    for (int y = 0; y < bitmap.Height; ++y) {
        // Rows are stepped by the pitch, which may exceed the width, while only the width is
        // copied, so Pixels has no padding.
        const std::uint8_t* row = source.buffer + y * source.pitch;
        bitmap.Pixels.insert(bitmap.Pixels.end(), row, row + bitmap.Width);
    }
    return bitmap;
}

}  // namespace

struct FontFace::Loaded {
    // This body runs before Bytes is freed, which matters because both libraries read the bytes in
    // place. Closing the library also releases Face. Shaper is still null when the FontFace
    // constructor throws early, and HarfBuzz accepts that.
    ~Loaded() {
        hb_font_destroy(Shaper);
        FT_Done_FreeType(Library);
    }

    std::string Bytes;
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    hb_font_t* Shaper = nullptr;
    float EmsPerUnit = 0;
    float CapHeight = c_usualCapHeight;
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

FontFace::FontFace(std::string bytes) : _loaded(std::make_unique<Loaded>()) {
    Loaded& font = *_loaded;
    // The bytes must reach their final place before a pointer to them is taken, since moving a
    // short string moves its characters too.
    font.Bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(font.Bytes.data());
    if (FT_Init_FreeType(&font.Library) ||
        FT_New_Memory_Face(font.Library, data, static_cast<FT_Long>(font.Bytes.size()), 0, &font.Face) ||
        !FT_IS_SCALABLE(font.Face))
        throw std::runtime_error("not a scalable font");

    // The blob refers to Bytes without copying. The font keeps its own references to face and
    // blob, so both handles can be released below.
    hb_blob_t* blob = hb_blob_create(font.Bytes.data(), font.Bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    font.Shaper = hb_font_create(face);
    // A new HarfBuzz font is scaled to its units per em, so this factor turns shaped positions
    // into ems: 500 units of 1000 give 0.5.
    font.EmsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(face));
    hb_face_destroy(face);
    hb_blob_destroy(blob);

    // The top of the "H" stands for the height of capitals. A font without that letter or its
    // extents keeps the usual 0.7.
    hb_codepoint_t capital = 0;
    hb_glyph_extents_t extents{};
    if (hb_font_get_nominal_glyph(font.Shaper, 'H', &capital) &&
        hb_font_get_glyph_extents(font.Shaper, capital, &extents))
        font.CapHeight = static_cast<float>(extents.y_bearing) * font.EmsPerUnit;
}

bool FontFace::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return _loaded && hb_font_get_nominal_glyph(_loaded->Shaper, character, &glyph);
}

bool FontFace::IsBold() const {
    return _loaded && hb_style_get_value(_loaded->Shaper, HB_STYLE_TAG_WEIGHT) >= 600;
}

float FontFace::CapHeight() const {
    return _loaded ? _loaded->CapHeight : c_usualCapHeight;
}

std::vector<FaceGlyph> FontFace::Shape(std::u32string_view characters, bool rightToLeft) const {
    std::vector<FaceGlyph> glyphs;
    glyphs.reserve(characters.size());
    if (!_loaded) {
        for (std::uint32_t i = 0; i < characters.size(); ++i)
            glyphs.push_back({.Character = i, .Advance = c_boxAdvance});
        return glyphs;
    }

    // Contextual alternates go as well, since some fonts join letters through them.
    static constexpr hb_feature_t c_noLigatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const int length = static_cast<int>(characters.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(characters.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, here script and language, so it must come after the text
    // and the direction.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(_loaded->Shaper, buffer.get(), c_noLigatures, std::size(c_noLigatures));

    // The text was added as UTF-32 from offset 0, so a cluster is directly an index into
    // `characters`.
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) * _loaded->EmsPerUnit; };
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, ems(positions[i].x_advance), ems(positions[i].x_offset),
                          ems(positions[i].y_offset)});
    // The shaper gives a right-to-left run from its left end.
    if (rightToLeft) std::ranges::reverse(glyphs);
    return glyphs;
}

GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, float pixelSize, float outline, int oversampling) const {
    if (!_loaded) return Box(pixelSize, oversampling);

    FT_Face face = _loaded->Face;
    FT_Glyph shape = nullptr;
    // At 72 dpi a point is a pixel, so the size is in pixels per em. Without hinting the shapes
    // keep the proportions that the shaper's advances assume.
    if (FT_Set_Char_Size(face, 0, To26Dot6(pixelSize), 72, 72) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face->glyph, &shape))
        return {};

    // Replaces the shape with its outer border, `outline` pixels further out. If no stroker can be
    // made, the plain glyph is drawn.
    if (FT_Stroker stroker = nullptr; outline > 0 && !FT_Stroker_New(_loaded->Library, &stroker)) {
        FT_Stroker_Set(stroker, To26Dot6(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&shape, stroker, false, true);
        FT_Stroker_Done(stroker);
    }
    // Stretching comes after stroking, so that the outline widens along with the letter. The
    // matrix is 16.16 fixed point: an oversampling of 2 gives 0x20000. Left and Width of the
    // result therefore count stretched pixels.
    const FT_Matrix stretch{oversampling * 0x10000L, 0, 0, 0x10000L};
    FT_Glyph_Transform(shape, &stretch, nullptr);
    const bool failed = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true);
    // Ownership starts only here because the conversion swaps `shape` for the bitmap glyph on
    // success and leaves the outline there on failure. Either one is then released.
    const Owned<FT_GlyphRec, FT_Done_Glyph> owner(shape);
    return failed ? GlyphBitmap() : Copy(*reinterpret_cast<FT_BitmapGlyph>(shape));
}

}  // namespace Engine
