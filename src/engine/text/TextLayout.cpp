/*
 * Breaks shaped glyphs into lines, places them in a box and answers where characters and carets
 * stand. Arrange drives it: it breaks at the full size, tries smaller sizes if the format lets it,
 * cuts off what still does not fit and aligns last. Each trial size rebuilds the glyphs and lines
 * from scratch. The queries read the finished lines and need at least one, so Arrange has to come
 * first.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Engine {
namespace {

using Role = ShapedGlyph::Role;

/// A box made as large as its text must hold that text despite rounding.
constexpr float c_slack = 0.05f;
constexpr float c_tabEms = 2;
// Each step halves the range between the two sizes, so six leave a 64th of it: half a unit for a
// range from 10 to 42.
constexpr int c_shrinkSteps = 6;

}  // namespace

void TextLayout::Arrange(const ShapedText& text, const TextFormat& format, Vec2 box) {
    _text = &text;
    _truncated = false;
    BreakLines(format, format.Size, box.x);
    // A split word also calls for a smaller size, even when the lines fit the box, since the word
    // may then stay whole.
    if (format.MinSize > 0 && format.MinSize < format.Size && (_splitWord || !Fits(box))) Shrink(format, box);
    if (format.Ellipsis && !Fits(box)) Truncate(box);
    Align(format.Alignment, box);
}

void TextLayout::BreakLines(const TextFormat& format, float size, float width) {
    _glyphs.clear();
    _lines.clear();
    // The lower bounds keep the size and line height above zero, as tab stops and line lookups
    // divide by them.
    _fontSize = std::max(size, 0.01f);
    _lineHeight = _fontSize * std::max(format.LineHeight, 0.01f);
    _splitWord = false;

    const std::vector<ShapedGlyph>& glyphs = _text->Glyphs;
    std::size_t next = 0;
    // Runs at least once, so that an empty text gets its line.
    do {
        next = FillLine(next, format, width);
    } while (next < glyphs.size());
    // A final line break opens one more, empty line: "a" and a break make two lines.
    if (!glyphs.empty() && glyphs.back().Kind == Role::LineBreak) FillLine(next, format, width);
}

// Adds the glyphs from `next` on until the line is full or broken, and returns where the following
// line begins. Glyphs are added one for one, so until Truncate runs an index into the shaped
// glyphs is also an index into the placed ones. Every line takes at least one glyph if any is
// left, however narrow the box, which is what ends the loop in BreakLines.
std::size_t TextLayout::FillLine(std::size_t next, const TextFormat& format, float width) {
    const std::vector<ShapedGlyph>& glyphs = _text->Glyphs;
    const StyledText& source = _text->Source;
    Line line{.Begin = next};
    line.FirstCharacter = next < glyphs.size() ? glyphs[next].Character : source.Characters.size();

    const float spacing = format.LetterSpacing * _fontSize;
    const float tab = c_tabEms * _fontSize;
    float pen = 0;
    std::size_t wordStart = next;
    float widthBeforeWord = 0;
    while (next < glyphs.size()) {
        const ShapedGlyph& glyph = glyphs[next];
        const TextSpanStyle& style = source.Styles[source.StyleOf[glyph.Character]];
        if (glyph.StartsCluster && next > line.Begin) pen += spacing;
        // An indent only ever moves the pen forward. A share of an unbounded width would be
        // infinite or, for a share of 0, not a number, so it counts as nothing.
        pen = std::max(pen, style.Indent + (std::isinf(width) ? 0 : style.IndentShare * width));
        // A tab reaches to the next multiple of its width: at size 30 the stops are 60 apart, and
        // a pen at 75 advances by 45 to 120.
        const float advance = glyph.Kind == Role::Tab ? tab - std::fmod(pen, tab) : glyph.Advance * _fontSize;
        if (glyph.MayStartLine) wordStart = next, widthBeforeWord = line.Width;

        // Blanks may hang over the edge; only ink starts a new line.
        const bool overflows = glyph.Kind == Role::Ink && pen + advance > width + c_slack;
        if (overflows && format.Wrap && glyph.StartsCluster && next > line.Begin) {
            // The whole word moves to the next line, so its glyphs placed so far are taken back.
            // Without an earlier place to break, the line ends in the middle of the word.
            if (wordStart > line.Begin) {
                next = wordStart;
                line.Width = widthBeforeWord;
                _glyphs.resize(next);
            } else {
                _splitWord = true;
            }
            break;
        }

        _glyphs.push_back({&glyph, glyph.Character, pen, advance});
        pen += advance;
        ++next;
        if (glyph.Kind == Role::Ink) line.Width = pen;
        if (glyph.Kind == Role::LineBreak) break;
    }
    line.End = next;
    PutInReadingOrder(line);
    _lines.push_back(line);
    return next;
}

void TextLayout::PutInReadingOrder(const Line& line) {
    const auto glyphs = std::span(_glyphs).subspan(line.Begin, line.End - line.Begin);
    if (std::ranges::none_of(glyphs, [](const Glyph& glyph) { return glyph.Shape->Level > 0; })) return;
    std::vector<std::uint8_t> levels;
    levels.reserve(glyphs.size());
    for (const Glyph& glyph : glyphs) levels.push_back(glyph.Shape->Level);

    // Blanks at the end of a line keep the paragraph's direction.
    for (std::size_t i = glyphs.size(); i > 0 && glyphs[i - 1].Shape->Kind != Role::Ink; --i) levels[i - 1] = 0;

    // From the highest level down, each run at that level or above is turned round within the room it takes.
    const std::uint8_t highest = std::ranges::max(levels);
    // A run of level 2 within one of level 1 is turned twice, and so reads left to right again at
    // its new place.
    for (std::uint8_t level = highest; level > 0; --level) {
        for (std::size_t begin = 0, end = 0; begin < glyphs.size(); begin = end + 1) {
            while (begin < glyphs.size() && levels[begin] < level) ++begin;
            for (end = begin; end < glyphs.size() && levels[end] >= level;) ++end;
            if (begin == end) break;
            float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
            for (std::size_t i = begin; i < end; ++i) {
                left = std::min(left, glyphs[i].X);
                right = std::max(right, glyphs[i].X + glyphs[i].Advance);
            }
            // Mirrors each glyph within the run. Cells at 10 and 20 with advances 10 and 5 span 10
            // to 25, and move to 15 and 10.
            for (std::size_t i = begin; i < end; ++i) glyphs[i].X = left + right - glyphs[i].X - glyphs[i].Advance;
            std::reverse(glyphs.begin() + begin, glyphs.begin() + end);
            // The levels turn with their glyphs, or the next lower level would find its runs in
            // the wrong places.
            std::reverse(levels.begin() + begin, levels.begin() + end);
        }
    }
}

Vec2 TextLayout::Extent() const {
    float width = 0;
    for (const Line& line : _lines) width = std::max(width, line.Width);
    return {width, static_cast<float>(_lines.size()) * _lineHeight};
}

bool TextLayout::Fits(Vec2 box) const {
    // The air above the first line and below the last may stick out.
    const Vec2 extent = Extent();
    // At size 30 and a line height of 39, a single line needs a box only 30 high.
    return extent.x <= box.x + c_slack && extent.y - std::max(0.0f, _lineHeight - _fontSize) <= box.y + c_slack;
}

void TextLayout::Shrink(const TextFormat& format, Vec2 box) {
    float small = format.MinSize;
    float large = format.Size;
    for (int step = 0; step < c_shrinkSteps; ++step) {
        const float middle = (small + large) / 2;
        BreakLines(format, middle, box.x);
        (Fits(box) && !_splitWord ? small : large) = middle;
    }
    // The last size tried may have been too large. The smallest size is used even if it does not
    // fit either, which leaves the rest to the ellipsis.
    BreakLines(format, small, box.x);
}

void TextLayout::Truncate(Vec2 box) {
    // Solves the height test of Fits for the number of lines: a box 100 high at size 30 and line
    // height 39 has room for 2.79, so 2 are kept. One line stays in any case.
    const float room = (box.y + c_slack + std::max(0.0f, _lineHeight - _fontSize)) / _lineHeight;
    const auto kept = static_cast<std::size_t>(std::clamp(room, 1.0f, static_cast<float>(_lines.size())));
    const bool dropsLines = kept < _lines.size();
    _lines.resize(kept);

    const float dots = _text->Ellipsis.Advance * _fontSize;
    std::vector<Glyph> glyphs;
    for (Line& line : _lines) {
        const std::size_t begin = glyphs.size();
        glyphs.insert(glyphs.end(), _glyphs.begin() + line.Begin, _glyphs.begin() + line.End);
        // The last line kept gets the ellipsis even when it is short, as text is missing after it.
        const bool cut = line.Width > box.x + c_slack || (dropsLines && &line == &_lines.back());
        if (cut && glyphs.size() > begin && _text->Ellipsis.Face) {
            // Blanks go too, so that the dots follow ink directly.
            const auto stays = [&](const Glyph& g) {
                return g.Shape->Kind == Role::Ink && g.X + g.Advance + dots <= box.x;
            };
            while (glyphs.size() > begin && !stays(glyphs.back())) glyphs.pop_back();
            const Glyph last = glyphs.size() > begin ? glyphs.back() : Glyph{nullptr, line.FirstCharacter, 0, 0};
            glyphs.push_back({&_text->Ellipsis, last.Character, last.X + last.Advance, dots});
            line.Width = glyphs.back().X + dots;
            _truncated = true;
        }
        line.Begin = begin;
        line.End = glyphs.size();
    }
    _glyphs = std::move(glyphs);
}

// Adds each line's offset to its glyphs, so it must run just once after the lines are broken. A
// line of 140 centred in a box of 100 starts at -20 and spills over both sides.
void TextLayout::Align(Vec2 alignment, Vec2 box) {
    float top = std::isinf(box.y) ? 0 : (box.y - Extent().y) * alignment.y;
    for (Line& line : _lines) {
        line.Left = std::isinf(box.x) ? 0 : (box.x - line.Width) * alignment.x;
        line.Top = top;
        top += _lineHeight;
        if (line.Left != 0)
            for (std::size_t i = line.Begin; i < line.End; ++i) _glyphs[i].X += line.Left;
    }
}

// Points above or below the text get the first or last line; callers that mind must check the
// height themselves.
const TextLayout::Line& TextLayout::LineAt(float y) const {
    const float index = (y - _lines.front().Top) / _lineHeight;
    return _lines[static_cast<std::size_t>(std::clamp(index, 0.0f, static_cast<float>(_lines.size() - 1)))];
}

float TextLayout::RightEnd(const Line& line) const {
    return line.End > line.Begin ? _glyphs[line.End - 1].X + _glyphs[line.End - 1].Advance : line.Left;
}

int TextLayout::CharacterAt(Vec2 point) const {
    const Line& line = LineAt(point.y);
    if (point.y < line.Top || point.y > line.Top + _lineHeight) return -1;
    if (line.Begin == line.End || point.x < _glyphs[line.Begin].X) return -1;
    for (std::size_t i = line.Begin; i < line.End; ++i)
        if (point.x < _glyphs[i].X + _glyphs[i].Advance) return static_cast<int>(_glyphs[i].Character);
    return -1;
}

int TextLayout::CaretNear(Vec2 point) const {
    const Line& line = LineAt(point.y);
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        // The left half of a right-to-left glyph is the side on which its character ends.
        const Glyph& glyph = _glyphs[i];
        // For a point in the left half of character 4, the caret is 4 when it runs left to right
        // and 5 when it runs right to left.
        if (point.x < glyph.X + glyph.Advance / 2) return static_cast<int>(glyph.Character + glyph.Shape->Level % 2);
    }
    if (&line == &_lines.back()) return static_cast<int>(_text->Source.Characters.size());
    // The gap after the last glyph would be the start of the next line, so the caret stays before
    // that glyph.
    return static_cast<int>(line.End > line.Begin ? _glyphs[line.End - 1].Character : line.FirstCharacter);
}

Vec2 TextLayout::CaretPosition(int character) const {
    const auto wanted = static_cast<std::uint32_t>(std::max(character, 0));
    // The last line that starts at or before the character; a caret between two lines therefore
    // shows at the start of the lower one.
    const Line& line = *std::prev(std::ranges::upper_bound(_lines, wanted, {}, &Line::FirstCharacter));
    // The caret stands where the wanted character begins or else where the one before it ends: a glyph's left edge
    // when it runs left to right, its right edge when it runs right to left.
    const Glyph* next = nullptr;
    const Glyph* previous = nullptr;
    // The glyphs stand in the order seen, so the neighbours in the text have to be searched for
    // across the whole line.
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        const Glyph& glyph = _glyphs[i];
        if (glyph.Character >= wanted && (!next || glyph.Character < next->Character)) next = &glyph;
        if (glyph.Character < wanted && (!previous || glyph.Character > previous->Character)) previous = &glyph;
    }
    const auto edge = [](const Glyph& glyph, bool leading) {
        return leading == (glyph.Shape->Level % 2 == 0) ? glyph.X : glyph.X + glyph.Advance;
    };
    if (next) return {edge(*next, true), line.Top};
    return {previous ? edge(*previous, false) : RightEnd(line), line.Top};
}

}  // namespace Engine
