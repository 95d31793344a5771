// Any bytes, as rich text, parse, lay out and answer questions; escaped, they show exactly as plain text does.
#include "engine/text/RichText.h"

#include <cstdlib>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Escaping must leave neither tags nor changes of style, so the text comes back character for
    // character under a single style.
    const StyledText escaped = ParseRichText(EscapeRichText(text));
    if (escaped.Characters != ParsePlainText(text).Characters || escaped.Styles.size() != 1) std::abort();

    static FontLibrary s_fonts(VELMORA_FONTS);
    // The size picks the options: 30 bytes give capitals, no wrapping, no ellipsis and a box 30
    // wide.
    const ShapedText shaped = ShapeText(ParseRichText(text), {.Capitals = size % 2 == 0}, s_fonts);
    TextLayout layout;
    layout.Arrange(shaped, {.MinSize = 12, .Wrap = size % 3 != 0, .Ellipsis = size % 5 != 0}, {size % 300, 90});

    const auto count = static_cast<int>(shaped.Source.Characters.size());
    const Vec2 point = layout.CaretPosition(count / 2) + 1.f;
    // A character index stays below the count, while a caret may also stand after the last
    // character.
    if (layout.CharacterAt(point) >= count || layout.CaretNear(point) > count) std::abort();
    return 0;
}
