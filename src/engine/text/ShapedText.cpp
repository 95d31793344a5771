#include "engine/text/ShapedText.h"

#include "engine/text/FontLibrary.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace Engine {
namespace {

using Role = ShapedGlyph::Role;

/// Keeps the shaper's work linear on texts made of thousands of stacked marks.
constexpr std::size_t c_maxRunLength = 512;

Role RoleOf(char32_t character) {
    if (character == U'\n') return Role::LineBreak;
    if (character == U'\t') return Role::Tab;
    return u_isWhitespace(static_cast<UChar32>(character)) ? Role::Space : Role::Ink;
}

/// The character whose glyph is wanted: control characters take no room.
char32_t Displayed(char32_t character, bool capitals) {
    constexpr char32_t c_zeroWidthSpace = 0x200B;
    const auto code = static_cast<UChar32>(character);
    if (u_charType(code) == U_CONTROL_CHAR) return c_zeroWidthSpace;
    return capitals ? u_toupper(code) : code;
}

/// For each character, whether a line may begin with it.
std::vector<bool> FindLineStarts(std::u32string_view characters) {
    static const icu::LocalUBreakIteratorPointer s_breaker([] {
        UErrorCode status = U_ZERO_ERROR;
        return ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    }());

    std::u16string units;
    std::vector<std::size_t> characterAt;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (const char32_t c = characters[i]; U_IS_BMP(c))
            units.push_back(static_cast<char16_t>(c));
        else
            units.append({U16_LEAD(c), U16_TRAIL(c)});
        characterAt.resize(units.size(), i);
    }

    std::vector<bool> starts(characters.size());
    UBreakIterator* breaker = s_breaker.getAlias();
    if (!breaker) return starts;
    UErrorCode status = U_ZERO_ERROR;
    const auto length = static_cast<std::int32_t>(units.size());
    ubrk_setText(breaker, units.data(), length, &status);
    for (std::int32_t at = ubrk_next(breaker); at != UBRK_DONE && at < length; at = ubrk_next(breaker))
        starts[characterAt[at]] = true;
    return starts;
}

std::vector<const FontFace*> ChooseFaces(std::u32string_view shown, const StyledText& text, const Typeface& typeface,
                                         FontLibrary& fonts) {
    std::vector<const FontFace*> faces;
    const FontFace* preferred = nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == 0 || text.StyleOf[i] != text.StyleOf[i - 1]) {
            const TextSpanStyle& style = text.Styles[text.StyleOf[i]];
            preferred = &fonts.Face(typeface.Family, typeface.Bold || style.Bold, typeface.Italic || style.Italic);
        }
        const auto code = static_cast<UChar32>(shown[i]);
        const bool attaches = i > 0 && (U_GET_GC_MASK(code) & (U_GC_M_MASK | U_GC_CF_MASK));
        faces.push_back(attaches ? faces.back() : &fonts.FaceFor(shown[i], *preferred));
    }
    return faces;
}

}  // namespace

ShapedText ShapeText(StyledText text, const Typeface& typeface, FontLibrary& fonts) {
    std::u32string shown = text.Characters;
    for (char32_t& character : shown) character = Displayed(character, typeface.Capitals);
    const std::vector<const FontFace*> faces = ChooseFaces(shown, text, typeface, fonts);
    const std::vector<bool> lineStarts = FindLineStarts(text.Characters);

    ShapedText shaped;
    shaped.Glyphs.reserve(shown.size());
    for (std::size_t begin = 0, end = 0; begin < shown.size(); begin = end) {
        const std::size_t limit = std::min(shown.size(), begin + c_maxRunLength);
        for (end = begin + 1; end < limit && faces[end] == faces[begin];) ++end;
        for (FaceGlyph glyph : faces[begin]->Shape(std::u32string_view(shown).substr(begin, end - begin))) {
            glyph.Character += begin;
            const bool first = shaped.Glyphs.empty() || shaped.Glyphs.back().Character != glyph.Character;
            const Role role = first ? RoleOf(text.Characters[glyph.Character]) : Role::Ink;
            shaped.Glyphs.push_back({glyph, faces[begin], role, first, first && lineStarts[glyph.Character]});
        }
    }

    const FontFace& main = fonts.Face(typeface.Family, typeface.Bold, typeface.Italic);
    const FontFace& dots = fonts.FaceFor(U'…', main);
    if (const auto glyphs = dots.Shape(U"…"); !glyphs.empty()) shaped.Ellipsis = {glyphs.front(), &dots};
    shaped.CapHeight = main.CapHeight();
    shaped.Source = std::move(text);
    return shaped;
}

}  // namespace Engine
