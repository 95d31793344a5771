#pragma once

#include <limits>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Text inside its widget's padding. It shows its text exactly as given unless it is made rich. What does not fit
/// wraps, then shrinks, then ends in an ellipsis.
class Label : public Graphic {
public:
    static constexpr int c_allCharacters = std::numeric_limits<int>::max();

    static void Describe(TypeBuilder<Label>& type);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { Retype(_text, std::move(text)); }
    /// Whether tags count: see `ParseRichText`, and `EscapeRichText` for what players wrote.
    bool Rich() const { return _rich; }
    void SetRich(bool rich) { Retype(_rich, rich); }

    const std::string& Font() const { return _typeface.Family; }
    void SetFont(std::string family) { Retype(_typeface.Family, std::move(family)); }
    bool Bold() const { return _typeface.Bold; }
    void SetBold(bool bold) { Retype(_typeface.Bold, bold); }
    bool Italic() const { return _typeface.Italic; }
    void SetItalic(bool italic) { Retype(_typeface.Italic, italic); }
    bool Capitals() const { return _typeface.Capitals; }
    void SetCapitals(bool capitals) { Retype(_typeface.Capitals, capitals); }

    float FontSize() const { return _format.Size; }
    void SetFontSize(float size) { Reformat(_format.Size, size); }
    /// 0 never shrinks.
    float MinFontSize() const { return _format.MinSize; }
    void SetMinFontSize(float size) { Reformat(_format.MinSize, size); }
    float LetterSpacing() const { return _format.LetterSpacing; }
    void SetLetterSpacing(float ems) { Reformat(_format.LetterSpacing, ems); }
    float LineHeight() const { return _format.LineHeight; }
    void SetLineHeight(float ems) { Reformat(_format.LineHeight, ems); }
    bool Wrap() const { return _format.Wrap; }
    void SetWrap(bool wrap) { Reformat(_format.Wrap, wrap); }
    bool Ellipsis() const { return _format.Ellipsis; }
    void SetEllipsis(bool ellipsis) { Reformat(_format.Ellipsis, ellipsis); }
    Alignment Align() const { return Alignment::At(_format.Alignment.x, 1 - _format.Alignment.y); }
    void SetAlign(Alignment align) { Reformat(_format.Alignment, Vec2(align.Point.x, 1 - align.Point.y)); }

    /// From 0 to 1, which is a fifth of the font size.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { Restyle(_outlineWidth, Clamp01(width)); }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color) { Restyle(_outlineColor, color); }
    /// Those after it are left out of the picture but not of the layout.
    int VisibleCharacters() const { return _visibleCharacters; }
    void SetVisibleCharacters(int count) { Restyle(_visibleCharacters, count); }

    // These lay the tree out first.

    /// Without the markup.
    int CharacterCount() { return static_cast<int>(Shaped().Source.Characters.size()); }
    /// Of the whole text at the label's width, however high the label is.
    int LineCount();
    float TextHeight();
    /// Whether some of the text has given way to an ellipsis.
    bool IsTruncated();
    /// The id of the link under a point of the screen.
    std::optional<std::string> LinkAt(Vec2 screenPoint);

    /// As it stands in the widget's content rectangle.
    const TextLayout& Layout() { return LayoutIn(GetWidget().ContentRect().Size()); }
    /// The box around its lines as they stand, in the widget's own space: for a label wider or higher than its text,
    /// less than the widget, and for an empty one, no wider than nothing.
    Rect TextRect();

    float ContentWidth() override;
    float ContentHeight(float width) override;

protected:
    void Build(UiMesh& mesh, Vec2 size, float density) override;
    Vec2 MeshSize(const Painter& painter) const override;
    float Overhang() const override;

private:
    template <class T>
    void Reformat(T& member, T value) {
        if (Assign(member, std::move(value))) ForgetLayout();
    }
    template <class T>
    void Retype(T& member, T value) {
        if (Assign(member, std::move(value))) _isShaped = false, ForgetLayout();
    }

    void ForgetLayout();
    const ShapedText& Shaped();
    const TextLayout& LayoutIn(Vec2 box);
    Vec2 NaturalExtent();
    Vec2 Measure(float width);
    void AddGlyphs(UiMesh& mesh, Vec2 topLeft, float density, float outline) const;

    std::string _text;
    bool _rich = false;
    Typeface _typeface;
    TextFormat _format{.MinSize = 20, .Ellipsis = true, .Alignment = {0, 0.5f}};
    float _outlineWidth = 0;
    Color _outlineColor = Color::Black;
    int _visibleCharacters = c_allCharacters;

    bool _isShaped = false;
    ShapedText _shaped;
    TextLayout _layout;
    std::optional<Vec2> _layoutBox;
    std::optional<Vec2> _naturalExtent;
};

}  // namespace Engine
