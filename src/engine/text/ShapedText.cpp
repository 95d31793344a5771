#include "engine/text/ShapedText.h"

#include "engine/text/FontLibrary.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace Engine {
namespace {

using Role = ShapedGlyph::Role;

/// Keeps the shaper's work linear on texts made of thousands of stacked marks.
constexpr std::size_t c_maxRunLength = 512;
/// Enough for the stacked accents and points of every written language; those beyond are left out, so that a name
/// made of thousands of marks stays the size of a letter.
constexpr int c_maxMarksPerCharacter = 4;

Role RoleOf(char32_t character) {
    if (character == U'\n') return Role::LineBreak;
    if (character == U'\t') return Role::Tab;
    return u_isWhitespace(static_cast<UChar32>(character)) ? Role::Space : Role::Ink;
}

constexpr char32_t c_zeroWidthSpace = 0x200B;

/// The character whose glyph is wanted: control characters take no room.
char32_t Displayed(char32_t character, bool capitals) {
    const auto code = static_cast<UChar32>(character);
    if (u_charType(code) == U_CONTROL_CHAR) return c_zeroWidthSpace;
    return capitals ? u_toupper(code) : code;
}

bool IsMark(char32_t character) {
    return U_GET_GC_MASK(static_cast<UChar32>(character)) & U_GC_M_MASK;
}

/// For each character, whether it is a mark beyond the most that one character carries.
std::vector<bool> FindSurplusMarks(std::u32string_view characters) {
    std::vector<bool> surplus(characters.size());
    int marks = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        marks = IsMark(characters[i]) ? marks + 1 : 0;
        surplus[i] = marks > c_maxMarksPerCharacter;
    }
    return surplus;
}

/// The text as ICU takes it, and for each of its units the character that it belongs to.
struct Utf16Text {
    explicit Utf16Text(std::u32string_view characters) {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (const char32_t c = characters[i]; U_IS_BMP(c))
                Units.push_back(static_cast<char16_t>(c));
            else
                Units.append({U16_LEAD(c), U16_TRAIL(c)});
            CharacterAt.resize(Units.size(), i);
        }
    }

    std::int32_t Length() const { return static_cast<std::int32_t>(Units.size()); }

    std::u16string Units;
    std::vector<std::size_t> CharacterAt;
};

/// For each character, whether a line may begin with it.
std::vector<bool> FindLineStarts(std::u32string_view characters) {
    static const icu::LocalUBreakIteratorPointer s_breaker([] {
        UErrorCode status = U_ZERO_ERROR;
        return ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    }());

    const Utf16Text text(characters);
    const std::u16string& units = text.Units;
    const std::vector<std::size_t>& characterAt = text.CharacterAt;
    std::vector<bool> starts(characters.size());
    UBreakIterator* breaker = s_breaker.getAlias();
    if (!breaker) return starts;
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = text.Length();
    ubrk_setText(breaker, units.data(), length, &status);
    for (std::int32_t at = ubrk_next(breaker); at != UBRK_DONE && at < length; at = ubrk_next(breaker))
        starts[characterAt[at]] = true;
    return starts;
}

bool IsExplicitDirection(char32_t character) {
    return (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

/// For each character, its embedding level in a left-to-right paragraph. The marks that force a direction count as
/// blanks: a name written by another player must not turn round the text that follows it.
std::vector<std::uint8_t> FindLevels(std::u32string_view characters) {
    std::vector<std::uint8_t> levels(characters.size());
    const auto turns = [](char32_t c) {
        const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
        return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC || direction == U_ARABIC_NUMBER;
    };
    if (std::ranges::none_of(characters, turns)) return levels;

    Utf16Text text(characters);
    for (char16_t& unit : text.Units)
        if (IsExplicitDirection(unit)) unit = u' ';
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.getAlias(), text.Units.data(), text.Length(), UBIDI_LTR, nullptr, &status);
    const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.getAlias(), &status);
    if (U_FAILURE(status)) return levels;
    for (std::int32_t at = text.Length() - 1; at >= 0; --at) levels[text.CharacterAt[at]] = unitLevels[at];
    return levels;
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
    const std::vector<bool> surplus = FindSurplusMarks(text.Characters);
    std::u32string shown = text.Characters;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = surplus[i] ? c_zeroWidthSpace : Displayed(shown[i], typeface.Capitals);
    const std::vector<const FontFace*> faces = ChooseFaces(shown, text, typeface, fonts);
    const std::vector<bool> lineStarts = FindLineStarts(text.Characters);
    const std::vector<std::uint8_t> levels = FindLevels(text.Characters);

    ShapedText shaped;
    shaped.Glyphs.reserve(shown.size());
    for (std::size_t begin = 0, end = 0; begin < shown.size(); begin = end) {
        const std::size_t limit = std::min(shown.size(), begin + c_maxRunLength);
        for (end = begin + 1; end < limit && faces[end] == faces[begin] && levels[end] == levels[begin];) ++end;
        const std::u32string_view run = std::u32string_view(shown).substr(begin, end - begin);
        for (FaceGlyph glyph : faces[begin]->Shape(run, levels[begin] % 2 == 1)) {
            glyph.Character += begin;
            if (surplus[glyph.Character]) continue;
            const bool first = shaped.Glyphs.empty() || shaped.Glyphs.back().Character != glyph.Character;
            const Role role = first ? RoleOf(text.Characters[glyph.Character]) : Role::Ink;
            shaped.Glyphs.push_back(
                {glyph, faces[begin], role, first, first && lineStarts[glyph.Character], levels[glyph.Character]});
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
