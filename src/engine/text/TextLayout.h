#pragma once

#include "engine/text/ShapedText.h"

#include "engine/scene/Maths.h"

#include <limits>
#include <vector>

namespace Engine {

struct TextFormat {
    float Size = 30;
    /// When below `Size` and above 0, a text that does not fit shrinks down to this size.
    float MinSize = 0;
    /// In ems.
    float LetterSpacing = 0;
    float LineHeight = 1.3f;
    bool Wrap = true;
    /// Whether what still does not fit is cut off with "…" rather than spilling out.
    bool Ellipsis = false;
    /// From (0, 0), top left, to (1, 1), bottom right.
    Vec2 Alignment{0, 0};
};

/// Shaped text broken into lines and placed in a box. The origin is the box's top left corner and y runs down.
/// Each line's glyphs stand in the order in which they are seen, from the left. It points into the shaped text,
/// which must outlive it.
class TextLayout {
public:
    static constexpr float c_unbounded = std::numeric_limits<float>::infinity();

    struct Glyph {
        const ShapedGlyph* Shape;
        std::uint32_t Character;
        float X;
        float Advance;
    };

    struct Line {
        /// The line's range in `Glyphs()`.
        std::size_t Begin = 0;
        std::size_t End = 0;
        std::uint32_t FirstCharacter = 0;
        float Left = 0;
        float Top = 0;
        /// Without trailing blanks.
        float Width = 0;
    };

    void Arrange(const ShapedText& text, const TextFormat& format, Vec2 box);

    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    /// Never empty once arranged: an empty text has a line for the caret.
    const std::vector<Line>& Lines() const { return _lines; }
    float FontSize() const { return _fontSize; }
    float LineHeight() const { return _lineHeight; }
    /// Set so that capitals sit in the middle of their line, whatever the font.
    float Baseline(const Line& line) const { return line.Top + (_lineHeight + _text->CapHeight * _fontSize) / 2; }
    Vec2 Extent() const;
    bool IsTruncated() const { return _truncated; }

    /// The character whose cell holds the point, or -1.
    int CharacterAt(Vec2 point) const;
    /// The gap between characters nearest to the point: 0 is before the first one.
    int CaretNear(Vec2 point) const;
    /// The top of the caret that stands before a character.
    Vec2 CaretPosition(int character) const;

private:
    void BreakLines(const TextFormat& format, float size, float width);
    std::size_t FillLine(std::size_t next, const TextFormat& format, float width);
    void PutInReadingOrder(const Line& line);
    bool Fits(Vec2 box) const;
    void Shrink(const TextFormat& format, Vec2 box);
    void Truncate(Vec2 box);
    void Align(Vec2 alignment, Vec2 box);
    const Line& LineAt(float y) const;
    float RightEnd(const Line& line) const;

    const ShapedText* _text = nullptr;
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    float _fontSize = 0;
    float _lineHeight = 0;
    bool _splitWord = false;
    bool _truncated = false;
};

}  // namespace Engine
