/*
 * Shapes marked-up text with real fonts, arranges it in a box and checks lines, sizes, positions
 * and carets, then the font loading and glyph atlas beneath. The fixture holds typeface and format
 * as inputs and shaped and layout as results, and a test changes the inputs before it lays out
 * again. Expected widths are mostly measured with the same fonts rather than written as numbers,
 * so they have to be taken before a format change that would alter them.
 */
#include "engine/text/TextLayout.h"

#include "core/io/Files.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "support/engine/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Engine {
namespace {

using Lines = std::vector<std::string>;
constexpr float c_any = TextLayout::c_unbounded;

class TextLayoutTest : public Testing::EngineTest {
protected:
    // Shapes first, then arranges. Both results live in the fixture because glyphs point into
    // shaped, and the returned reference is to the shared layout: the next call, including one
    // through WidthOf or LinesOf, overwrites it.
    const TextLayout& Lay(std::string_view markup, Vec2 box = {c_any, c_any}) {
        shaped = ShapeText(ParseRichText(markup), typeface, FontLibrary::Default());
        layout.Arrange(shaped, format, box);
        return layout;
    }

    float WidthOf(std::string_view markup) { return Lay(markup).Extent().x; }

    // Turns each line's glyphs back into text in their order from left to right. The ellipsis
    // stands for no source character, so it is recognised by the address of its shape.
    Lines LinesOf(std::string_view markup, Vec2 box) {
        Lines lines;
        for (const TextLayout::Line& line : Lay(markup, box).Lines()) {
            std::u32string shown;
            for (std::size_t i = line.Begin; i < line.End; ++i) {
                const TextLayout::Glyph& glyph = layout.Glyphs()[i];
                shown += glyph.Shape == &shaped.Ellipsis ? U'…' : shaped.Source.Characters[glyph.Character];
            }
            lines.push_back(EncodeCharacters(shown));
        }
        return lines;
    }

    Typeface typeface;
    TextFormat format;
    ShapedText shaped;
    TextLayout layout;
};

TEST_F(TextLayoutTest, WrapsWhereTheLanguageAllows) {
    // The box is as wide as the words without the space after them: a trailing space stays on its
    // line and does not force a break.
    EXPECT_EQ(LinesOf("the harbour watch", {WidthOf("the harbour"), c_any}), (Lines{"the harbour ", "watch"}));
    EXPECT_EQ(LinesOf("one\n\ntwo\n", {500, c_any}), (Lines{"one\n", "\n", "two\n", ""}));
    EXPECT_EQ(LinesOf("mmmmm", {WidthOf("mm"), c_any}), (Lines{"mm", "mm", "m"}));
    // Three characters would fit, but the full stop may not begin a line, so the character before
    // it moves down too.
    EXPECT_EQ(LinesOf("港口城。市", {WidthOf("港口城"), c_any}), (Lines{"港口", "城。市"}));
    // Even with no width a line takes one character, so the layout always gets on.
    EXPECT_EQ(LinesOf("ab", {0, c_any}), (Lines{"a", "b"}));
}

TEST_F(TextLayoutTest, EveryScriptFindsAFontThatHasIt) {
    for (const char* family : {"Body", "Heading"}) {
        typeface.Family = family;
        Lay("Watch Стража 守望 みはり 감시 שומר حارس");
        for (const ShapedGlyph& glyph : shaped.Glyphs) {
            // Index 0 is the font's glyph for a missing character.
            EXPECT_NE(glyph.Index, 0u) << family << " " << glyph.Character;
            EXPECT_GT(glyph.Advance, 0.1f) << family << " " << glyph.Character;
        }
    }
    typeface = {.Bold = true};
    EXPECT_TRUE(Lay("שומר").Glyphs().front().Shape->Face->IsBold()) << "a bold name in Hebrew";
}

TEST_F(TextLayoutTest, KerningCapitalsAndSpacingChangeTheWidth) {
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V"));
    const float capitals = WidthOf("CAFÉ Я");
    typeface.Capitals = true;
    EXPECT_EQ(WidthOf("café я"), capitals);
    format.LetterSpacing = 0.1f;
    // At size 30 a spacing of 0.1 adds 3 units, and six characters have five gaps.
    EXPECT_NEAR(WidthOf("café я"), capitals + 5 * 3, 0.01);
}

TEST_F(TextLayoutTest, ShrinksAsLittleAsNeededAndThenCutsOff) {
    const float full = WidthOf("Investigate");
    format.MinSize = 15;
    format.Ellipsis = true;
    EXPECT_EQ(Lay("Investigate", {full, 40}).FontSize(), 30);
    // The size falls in step with the width, 30 * 0.8 = 24, although the tall box had room for the
    // word split over two lines.
    EXPECT_NEAR(Lay("Investigate", {full * 0.8f, 400}).FontSize(), 24, 0.3) << "a word shrinks before it splits";
    EXPECT_FALSE(layout.IsTruncated());

    const Lines cut = LinesOf("Investigate the old tram depot", {full * 0.6f, 20});
    // At the minimum of 15 the word takes half of full, which leaves a tenth of it for the
    // ellipsis; the space before the cut is dropped.
    EXPECT_EQ(cut, Lines{"Investigate…"});
    EXPECT_EQ(layout.FontSize(), 15);
    EXPECT_LE(layout.Extent().x, full * 0.6f);
}

TEST_F(TextLayoutTest, IndentsAndAlignsLines) {
    EXPECT_FLOAT_EQ(Lay("<indent=10%>a</indent>\nb", {200, 100}).Glyphs().front().X, 20);
    EXPECT_EQ(layout.Glyphs().back().X, 0);

    const float width = WidthOf("ab");
    format.Alignment = {1, 0.5f};
    const TextLayout::Line& line = Lay("ab  ", {200, 100}).Lines().front();
    // The two trailing spaces are left out of the width that is aligned, so "ab" itself touches
    // the right edge.
    EXPECT_FLOAT_EQ(line.Left, 200 - width);
    EXPECT_FLOAT_EQ(line.Top, (100 - layout.LineHeight()) / 2);
}

TEST_F(TextLayoutTest, CaretsAndPointsAgree) {
    Lay("tram way\nend\n", {WidthOf("tram w"), c_any});
    const Vec2 intoTheCell(1, layout.LineHeight() / 2);
    // The 13 characters, line breaks included, have 14 caret places. The last is on the empty line
    // after the final break.
    for (int caret = 0; caret <= 13; ++caret)
        EXPECT_EQ(layout.CaretNear(layout.CaretPosition(caret) + intoTheCell), caret);
    EXPECT_EQ(layout.CharacterAt(layout.CaretPosition(6) + intoTheCell), 6);
    EXPECT_EQ(layout.CharacterAt({900, 10}), -1);
    EXPECT_EQ(layout.CharacterAt({1, -10}), -1);

    // Right to left, the caret moves leftwards as the characters go on. Where the runs meet, before the first Hebrew
    // letter, one place stands for two carets.
    Lay("Ada שלום");
    for (const int caret : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(layout.CaretNear(layout.CaretPosition(caret) + intoTheCell), caret) << caret;
    EXPECT_GT(layout.CaretPosition(4).x, layout.CaretPosition(7).x);
}

TEST_F(TextLayoutTest, HostileTextLaysOutQuickly) {
    format.MinSize = 10;
    format.Ellipsis = true;
    for (const std::string unit :
         {"\u0301", "<b>x</b>港", "<link=a><color=red>", "<indent=100%>w", " ", "\n", "\xF0\x9F"}) {
        std::string text = "a";
        while (text.size() < 400'000) text += unit;
        // std::clock counts processor time, so other programs on a busy machine weigh less on the
        // limit.
        const auto start = std::clock();
        EXPECT_EQ(Lay(text, {100, 10}).Lines().size(), 1u);
        EXPECT_LT(std::clock() - start, 3 * CLOCKS_PER_SEC) << unit;
    }
}

TEST_F(TextLayoutTest, RightToLeftRunsAreSeenInReadingOrder) {
    const auto x = [&](char32_t wanted) {
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
            if (shaped.Source.Characters[glyph.Character] == wanted) return glyph.X;
        ADD_FAILURE() << static_cast<std::uint32_t>(wanted);
        return 0.0f;
    };
    Lay("Ada שלום 42 end");
    EXPECT_LT(x(U'a'), x(U'4'));
    EXPECT_LT(x(U'4'), x(U'2')) << "numbers inside a right-to-left run still read from the left";
    EXPECT_LT(x(U'2'), x(U'ם'));
    EXPECT_LT(x(U'ם'), x(U'ש'));
    EXPECT_LT(x(U'ש'), x(U'e'));
    for (std::size_t i = 1; i < layout.Glyphs().size(); ++i)
        EXPECT_LE(layout.Glyphs()[i - 1].X, layout.Glyphs()[i].X) << "the glyphs come from the left";

    const float word = WidthOf("שלום");
    const Lines lines = LinesOf("שלום עולם", {word + 1, c_any});
    // Glyphs are gathered from the left, so each Hebrew word appears reversed here, while the word
    // read first is still on the first line.
    EXPECT_EQ(lines, (Lines{"םולש ", "םלוע"})) << "a line breaks where the reading does";

    // A name that forces the direction turns round neither itself nor what follows it.
    Lay("\u202Eevil\u202C said \u202Bhu");
    EXPECT_LT(x(U'e'), x(U'v'));
    EXPECT_LT(x(U'h'), x(U'u'));
    Lay("\u202Eשלום\u202C ok");
    EXPECT_LT(x(U'ש'), x(U'o'));
}

TEST_F(TextLayoutTest, APileOfMarksStaysTheSizeOfItsLetter) {
    std::string pile = "é";
    for (int i = 0; i < 2000; ++i) pile += "\u0301";
    const float width = WidthOf(pile + "x");
    // WidthOf has left its result in shaped, so this counts the glyphs of the pile and the x: 2000
    // marks must come down to a handful.
    EXPECT_LE(shaped.Glyphs.size(), 7u);
    EXPECT_NEAR(width, WidthOf("éx"), 0.5);
    EXPECT_GT(Lay("e\u0301\u0323\u0302").Glyphs().size(), 2u) << "a few stacked marks stay";
}

TEST_F(TextLayoutTest, ADamagedFontIsReportedOnceAndShownAsBoxes) {
    const Testing::TemporaryFolder folder;
    Files::Write(folder / "Body-Regular.otf", Bytes(400, 'x'));
    FontLibrary fonts(folder / "");
    ShapeText(ParsePlainText("first"), {}, fonts);
    // The same library shapes a second time, so the count below also proves that a failed font is
    // not reported again.
    const ShapedGlyph box = ShapeText(ParsePlainText("x"), {}, fonts).Glyphs.at(0);
    EXPECT_FALSE(box.Face->Rasterize(box.Index, 30, 0, 1).Pixels.empty());
    EXPECT_EQ(TakeErrors().Count(), 3) << "that font and the missing fallbacks";
}

TEST_F(TextLayoutTest, TheAtlasDrawsEachSizeOnceAndStartsAfreshWhenFull) {
    const FontFace& face = FontLibrary::Default().Face("Body", false, false);
    const std::uint32_t letter = face.Shape(U"H").front().Index;
    GlyphAtlas atlas(256);
    const int generation = atlas.Generation();

    const AtlasGlyph large = atlas.Find(face, letter, 100);
    // UV coordinates are shares of the 256-pixel atlas. The picture is as tall as the capital at
    // size 100 plus 2 pixels.
    EXPECT_NEAR((large.UvMax.y - large.UvMin.y) * 256, 100 * face.CapHeight() + 2, 1.5);
    atlas.TakeChangedRows();
    EXPECT_EQ(atlas.Find(face, letter, 100).UvMin, large.UvMin);
    // The rows of the first drawing were taken above, so an empty range means that the repeated
    // lookup drew nothing.
    EXPECT_EQ(atlas.TakeChangedRows().End, 0);
    EXPECT_GT(atlas.Find(face, letter, 100, 4).Max.y, large.Max.y + 0.03f);

    for (float size = 60; size < 100; ++size) EXPECT_LE(atlas.Find(face, letter, size).UvMax.y, 1);
    // The forty sizes do not fit together, so the atlas was emptied on the way. Coordinates found
    // under an older generation no longer hold.
    EXPECT_GT(atlas.Generation(), generation);
}

}  // namespace
}  // namespace Engine
