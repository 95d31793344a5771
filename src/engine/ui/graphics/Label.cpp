/*
 * Shapes a label's text, lays it out in a box and turns the glyphs into quads. Each stage is kept
 * until it is out of date: shaped text feeds the layout, and the layout feeds both the mesh and
 * the questions about lines, links and extent. Measuring borrows the same layout object, so the
 * box it was last arranged for is tracked beside it. Layout coordinates run downwards while widget
 * coordinates run upwards, so heights are flipped where the two meet.
 */
#include "engine/ui/graphics/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

// These three are shares of the font size; the outline's is reached at an outline width of 1.
constexpr float c_widestOutline = 0.2f;
constexpr float c_underlineDrop = 0.14f;
constexpr float c_underlineWeight = 0.06f;

void RequireFont(const std::string& family) {
    if (!FontLibrary::Default().HasFamily(family)) throw KeyNotFoundException("there is no font '" + family + "'");
}

// Registered under the name that the Font property's CheckedAs gives, so the two must stay the
// same.
const ValueCheck s_fonts{"font", RequireFont};

// A span's own colour replaces the label's, but its alpha only scales the label's: 128 of 255 on a
// label at 0.5 gives about 0.25.
Color InkOf(const TextSpanStyle& style, Color label) {
    const float alpha = label.A * static_cast<float>(style.Alpha) / 255;
    return style.Rgb ? Color::FromRgb(*style.Rgb, alpha) : label.WithAlpha(alpha);
}

}  // namespace

DESCRIBE(Label) {
    type.Base<Graphic>()
        .PROPERTIES(Font)
        .AnnotateMember(CheckedAs{"font"})
        .PROPERTIES(Text, Rich, Bold, Italic, Capitals, FontSize, MinFontSize, LetterSpacing, LineHeight)
        .PROPERTIES(Wrap, Ellipsis, Align, OutlineWidth, OutlineColor, VisibleCharacters);
    // For a label that shares its object with an image, which takes the attribute "color".
    type.Property("TextColor", &Label::GetColor, &Label::SetColor).Transient();
}

// Leaves the shaped text alone; only _isShaped decides whether that is made again.
void Label::ForgetLayout() {
    _layoutBox.reset();
    _naturalExtent.reset();
    InvalidateMesh();
    InvalidateLayout();
}

const ShapedText& Label::Shaped() {
    if (!std::exchange(_isShaped, true))
        _shaped = ShapeText(_rich ? ParseRichText(_text) : ParsePlainText(_text), _typeface, FontLibrary::Default());
    return _shaped;
}

const TextLayout& Label::LayoutIn(Vec2 box) {
    // An empty _layoutBox equals no box, so resetting it forces a new arrangement.
    if (_layoutBox != box) _layout.Arrange(Shaped(), _format, box);
    _layoutBox = box;
    return _layout;
}

/// The room that the text takes at the size at which it is drawn: a word too long for the width shrinks the text
/// however high the label may grow.
Vec2 Label::Measure(float width) {
    TextFormat format = _format;
    format.Ellipsis = false;
    // The arrangement below overwrites the layout that LayoutIn keeps. Without this reset,
    // LayoutIn could take the measured lines for those of its own box.
    _layoutBox.reset();
    _layout.Arrange(Shaped(), format, {width, TextLayout::c_unbounded});
    return _layout.Extent();
}

Vec2 Label::NaturalExtent() {
    if (!_naturalExtent) _naturalExtent = Measure(TextLayout::c_unbounded);
    return *_naturalExtent;
}

float Label::ContentWidth() {
    return NaturalExtent().x;
}

float Label::ContentHeight(float width) {
    // Comes first because it also makes sure that _shaped, read below, is filled.
    const Vec2 natural = NaturalExtent();
    const auto indents = [](const TextSpanStyle& style) { return style.IndentShare > 0; };
    // An indent is a share of the width, so such text is measured anew even where its natural
    // width would fit.
    const bool mayWrap = _format.Wrap && (natural.x > width || std::ranges::any_of(_shaped.Source.Styles, indents));
    return mayWrap ? Measure(width).y : natural.y;
}

float Label::TextHeight() {
    GetWidget().LayOutNow();
    return ContentHeight(GetWidget().ContentRect().Width);
}

int Label::LineCount() {
    // A height of 72 at size 20 and line height 1.2 makes 3 lines. The lower bound avoids a
    // division by zero.
    return static_cast<int>(std::lround(TextHeight() / std::max(_format.Size * _format.LineHeight, 0.01f)));
}

Rect Label::TextRect() {
    GetWidget().LayOutNow();
    const TextLayout& layout = Layout();
    float left = std::numeric_limits<float>::max(), right = -left;
    for (const TextLayout::Line& line : layout.Lines()) {
        left = std::min(left, line.Left);
        right = std::max(right, line.Left + line.Width);
    }
    // The layout runs downwards from the content's top left corner.
    const Rect area = GetWidget().ContentRect();
    // Needs at least one line in the layout. With the content's top at 100, lines from 10 down to
    // 50 give a rectangle from 50 up to 90.
    const float top = layout.Lines().front().Top, bottom = layout.Lines().back().Top + layout.LineHeight();
    return Rect::FromCorners({area.X + left, area.Max().y - bottom}, {area.X + right, area.Max().y - top});
}

bool Label::IsTruncated() {
    GetWidget().LayOutNow();
    return Layout().IsTruncated();
}

std::optional<std::string> Label::LinkAt(Vec2 screenPoint) {
    GetWidget().LayOutNow();
    const std::optional<Vec2> local = GetWidget().ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    const Rect area = GetWidget().ContentRect();
    const int character = Layout().CharacterAt({local->x - area.X, area.Max().y - local->y});
    // Neither a miss nor a character that is still hidden counts as a link.
    if (character < 0 || character >= _visibleCharacters) return std::nullopt;

    const StyledText& source = _shaped.Source;
    const int link = source.Styles[source.StyleOf[character]].Link;
    return link < 0 ? std::nullopt : std::optional(source.Links[link]);
}

// The unsnapped size, unlike the base's, so that snapping can't alter the box in which the text
// wraps.
Vec2 Label::MeshSize(const Painter& painter) const {
    return painter.Size();
}

// Without an ellipsis the text may run far out of its widget, so the distance is large enough that
// Draw hardly ever skips it for being out of sight.
float Label::Overhang() const {
    constexpr float c_anyDistance = 1e5f;
    return _format.Ellipsis ? _format.Size : c_anyDistance;
}

void Label::Build(UiMesh& mesh, Vec2 size, float density) {
    if (Alpha() <= 0) return;
    const Rect area = GetWidget().Padding().Shrink(Rect::FromCorners({}, size));
    // Has to precede AddGlyphs, which reads _layout and _shaped as they stand.
    LayoutIn(area.Size());
    const Vec2 topLeft(area.X, area.Max().y);
    if (_outlineWidth > 0)
        AddGlyphs(mesh, topLeft, density, _outlineWidth * c_widestOutline * _layout.FontSize() * density);
    AddGlyphs(mesh, topLeft, density, 0);
}

void Label::AddGlyphs(UiMesh& mesh, Vec2 topLeft, float density, float outline) const {
    GlyphAtlas& atlas = Painter::Atlas();
    const StyledText& source = _shaped.Source;
    const float size = _layout.FontSize();
    const auto snap = [&](float length) { return std::round(length * density) / density; };

    // Runs of one style are the rule, so each style's colour is worked out once for the run.
    const TextSpanStyle* runStyle = nullptr;
    Color32 color;
    mesh.Vertices.reserve(mesh.Vertices.size() + 4 * _layout.Glyphs().size());
    for (const TextLayout::Line& line : _layout.Lines()) {
        // Every glyph of a line shares a baseline on a whole pixel.
        const float baseline = snap(topLeft.y - _layout.Baseline(line));
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const auto& [shape, character, x, advance] = _layout.Glyphs()[i];
            // Right-to-left runs stand turned round, so the hidden characters need not be the last ones.
            if (static_cast<int>(character) >= _visibleCharacters) continue;
            const TextSpanStyle& style = source.Styles[source.StyleOf[character]];
            if (&style != std::exchange(runStyle, &style)) {
                const Color ink = InkOf(style, GetColor());
                // The outline takes on the ink's alpha too, so faded text doesn't keep a full
                // outline.
                color = Color32::From(outline > 0 ? _outlineColor.WithAlpha(_outlineColor.A * ink.A) : ink);
            }
            const Vec2 pen(topLeft.x + x, baseline);

            // Drawn once, in the pass without outline, and not for glyphs that start at or beyond
            // the line's measured width.
            if (style.Underline && outline <= 0 && x < line.Left + line.Width) {
                const Vec2 top = pen - Vec2(0, snap(c_underlineDrop * size));
                // At least a pixel thick: at size 5 and density 1 the weight of 0.3 would round to
                // nothing.
                const float weight = std::max(snap(c_underlineWeight * size), 1 / density);
                // Includes the letter spacing, so that the pieces under neighbouring letters meet.
                const float length = advance + _format.LetterSpacing * size;
                mesh.AddQuad(top - Vec2(0, weight), top + Vec2(length, 0), atlas.SolidUv(), atlas.SolidUv(), color);
            }
            // Other roles have no picture of their own, but come this far so that they can be
            // underlined.
            if (shape->Kind != ShapedGlyph::Role::Ink) continue;
            // Looked up at its size in pixels, while its bounds are shares of the font size and
            // are scaled back to units below.
            const AtlasGlyph& glyph = atlas.Find(*shape->Face, shape->Index, size * density, outline);
            const Vec2 origin = pen + Vec2(shape->OffsetX, shape->OffsetY) * size;
            if (glyph.Min != glyph.Max)
                mesh.AddQuad(origin + glyph.Min * size, origin + glyph.Max * size, glyph.UvMin, glyph.UvMax, color);
        }
    }
}

}  // namespace Engine
