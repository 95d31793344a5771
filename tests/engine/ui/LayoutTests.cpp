/*
 * Checks where the layout puts widgets, given as plain rectangles in screen pixels. Most cases are
 * pairs of markup and expected place, run through ExpectPlaces, which checks the original and then
 * a copy of it. The other tests change widgets from code and read the rectangles straight
 * afterwards, mostly without running a frame, so the layout has to be up to date whenever it is
 * read. The numbers count one unit as one pixel, except where a test sets the window to another
 * scale.
 */
#include <cmath>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/LayoutGroups.h"
#include "support/core/Failure.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

class LayoutTest : public Testing::UiTest {
protected:
    /// "left bottom width height", in whole pixels.
    std::string Where(const Testing::UiTarget& target) {
        // No frame is run before reading, so a change that took effect just at the next frame
        // would show up here as a wrong place.
        const Rect rect = Ui.Find(target)->ScreenRect();
        std::string text;
        for (const float value : {rect.X, rect.Y, rect.Width, rect.Height})
            text += " " + std::to_string(std::lround(value));
        // Each number was added with a space before it; this drops the first one.
        return text.substr(1);
    }

    struct Case {
        const char* Markup;
        const char* Expected;
    };

    /// Each places the widget "It" within a panel of 1000 x 500 at the screen's origin.
    void ExpectPlaces(std::initializer_list<Case> cases) {
        for (const auto& [markup, expected] : cases) {
            // The panel starts at the bottom left, so "10 40 960 440" is measured from the panel's
            // corner and from the screen's alike.
            const auto canvas =
                Show(std::string(R"(<Panel anchor="bottom-left" size="1000 500">)") + markup + "</Panel>");
            EXPECT_EQ(Where("It"), expected) << markup;
            // The copy must find its places by itself. The original is destroyed before the second
            // check, as both hold a widget named "It" and the lookup could return the wrong one.
            // DestroyNow is used since no frame runs between the cases, and the copy goes too, so
            // that the next case starts empty.
            const auto copy = Instantiate(canvas);
            canvas->DestroyNow();
            EXPECT_EQ(Where("It"), expected) << "a copy of " << markup;
            copy->DestroyNow();
        }
    }
};

TEST_F(LayoutTest, AnchorsPlaceAWidgetInItsParent) {
    // A margin reads left, top, right, bottom: "10 20 30 40" leaves 1000 - 10 - 30 = 960 by 500 -
    // 20 - 40 = 440, with its corner at 10, 40. A pivot of 0.5 centres the widget on its anchor,
    // so a size of 40 at the top left starts at -20, 480. A free child ignores its column's
    // padding. An aspect ratio of 1 fits a square of 500 inside the panel, while CoverParent takes
    // 1000 and hangs over by 250 below and above.
    ExpectPlaces({
        {R"(<Panel name="It"/>)", "0 0 1000 500"},
        {R"(<Panel name="It" margin="10 20 30 40"/>)", "10 40 960 440"},
        {R"(<Panel name="It" size="200 100"/>)", "400 200 200 100"},
        {R"(<Panel name="It" margin="16" size="88" anchor="top-right"/>)", "896 396 88 88"},
        {R"(<Panel name="It" anchor="top" height="60" offset="0 -5"/>)", "0 435 1000 60"},
        {R"(<Panel name="It" anchor="right" width="25%"/>)", "750 0 250 500"},
        {R"(<Panel name="It" anchor="top-left" pivot="0.5" size="40"/>)", "-20 480 40 40"},
        {R"(<Panel name="It" anchor="center" padding="10"><Panel size="80 30"/></Panel>)", "450 225 100 50"},
        {R"(<Panel padding="50"><Panel name="It"/></Panel>)", "50 50 900 400"},
        {R"(<Column padding="50"><Panel name="It" free="true"/></Column>)", "0 0 1000 500"},
        {R"(<Panel name="It" aspectRatio="1"/>)", "250 0 500 500"},
        {R"(<Panel name="It" aspectRatio="1" aspectMode="CoverParent"/>)", "0 -250 1000 1000"},
    });
}

TEST_F(LayoutTest, GroupsShareOutTheirRoom) {
    // Fixed sizes and gaps are taken off first and the rest is shared by grow: 1000 - 100 leaves
    // 900, split 300 to 600 for a grow of 2. Inactive children take no room. A child without a set
    // width gives way, so one that holds 900 gets the 400 left over. Limits win over content: 50 +
    // 10 + 50 = 110 is held to 70. Three cells of 300 with two gaps of 50 fill 1000 exactly, so
    // the fifth item falls in the second row's second column.
    ExpectPlaces({
        {R"(<Row gap="10" padding="20"><Panel width="100"/><Panel name="It" width="50"/></Row>)", "130 20 50 460"},
        {R"(<Row><Panel width="100" active="false"/><Space width="fill"/><Panel name="It" size="50"/></Row>)",
         "950 225 50 50"},
        {R"(<Row><Panel width="100"/><Panel width="fill"/><Panel name="It" width="fill" grow="2"/></Row>)",
         "400 0 600 500"},
        {R"(<Row align="top-right" gap="10"><Panel name="It" size="50" margin="5"/><Panel size="100"/></Row>)",
         "835 445 50 50"},
        {R"(<Row><Panel width="600"/><Panel name="It"><Panel width="900"/></Panel></Row>)", "600 0 400 500"},
        {R"(<Column gap="10"><Panel height="100"/><Panel name="It" height="fill"/><Panel height="40"/></Column>)",
         "0 50 1000 340"},
        {R"(<Column align="center"><Row name="It" gap="8"><Panel size="20"/><Panel size="32 40"/></Row></Column>)",
         "470 230 60 40"},
        {R"(<Column name="It" anchor="bottom" gap="10" minHeight="20" maxHeight="70"><Panel height="50"/><Panel height="50"/></Column>)",
         "0 0 1000 70"},
        {R"(<Grid cell="300 100" gap="50"><Repeat count="4"><Panel/></Repeat><Panel name="It"/></Grid>)",
         "350 250 300 100"},
        {R"(<Grid columns="2" gap="20"><Panel height="60"/><Panel name="It"/></Grid>)", "510 440 490 60"},
        {R"(<Grid rows="2" cell="100"><Repeat count="3"><Panel/></Repeat><Panel name="It"/></Grid>)",
         "100 300 100 100"},
    });
}

TEST_F(LayoutTest, TextDecidesTheHeightOfWhatHoldsIt) {
    Show(R"(<Column name="Box" anchor="bottom-left" width="300" padding="10">
              <Row><Panel size="40"/><Label name="Text" text="one" fontSize="40" lineHeight="1"/></Row>
            </Column>)");
    // One line of 40 plus twice the padding of 10 gives 60. The label has 300 - 20 - 40 = 240
    // units of width, which breaks the longer text below into three lines, so 3 x 40 + 20 = 140.
    EXPECT_EQ(Where("Box"), "0 0 300 60");

    const auto label = Ui.Get<Label>("Text");
    label->SetText("The last tram leaves at midnight");
    EXPECT_EQ(label->LineCount(), 3);
    EXPECT_EQ(Where("Box"), "0 0 300 140");
    // Hiding characters must not change the height, or a box would grow while its text is being
    // revealed.
    label->SetVisibleCharacters(2);
    EXPECT_EQ(Where("Box"), "0 0 300 140");
    // Without the label the panel of 40 beside it sets the height, so the box is 60 again.
    label->Owner().SetActive(false);
    EXPECT_EQ(Where("Box"), "0 0 300 60");

    // A word longer than the line shrinks the text, and what holds it is as high as what is drawn.
    label->Owner().SetActive(true);
    label->SetText(std::string(4000, 'm'));
    EXPECT_EQ(label->Layout().FontSize(), label->MinFontSize());
    EXPECT_NEAR(Ui.Find("Box")->ScreenRect().Height, label->Layout().Extent().y + 20, 0.5);
}

TEST_F(LayoutTest, ChangesToTheChildrenAreFollowed) {
    Show(
        R"(<Row name="Row" anchor="bottom-left" height="10"><Panel name="A" width="100"/><Panel name="B" width="50"/></Row>)");
    const auto first = Ui.Find("A");
    // The copy would share the name A, so it is renamed before it is looked up. It joins the row's
    // end, at 100 + 50 = 150.
    Instantiate(first, &Ui.Find("Row")->Owner())->Owner().SetName("C");
    EXPECT_EQ(Where("C"), "150 0 100 10");
    // The order is now B, C, A, and with B widened to 70, A starts at 70 + 100 = 170.
    first->Owner().SetAsLastSibling();
    Ui.Find("B")->SetSizeDelta({70, 10});
    EXPECT_EQ(Where(first), "170 0 100 10");
    Ui.Find("C")->Owner().Destroy();
    // Destroy, unlike DestroyNow, is followed by a frame before the row is measured again: 70 +
    // 100 = 170.
    Headless.RunFrame();
    EXPECT_EQ(Where("Row"), "0 0 170 10");

    Ui.Get<Row>("Row")->SetEnabled(false);
    Ui.Find("B")->Owner().SetActive(false);
    EXPECT_EQ(Where(first), "70 0 100 10") << "a disabled group leaves its children where they are";
}

TEST_F(LayoutTest, ASwitchedOffGroupKeepsThePlacesItLastGave) {
    Show(R"(<Panel name="Bar" anchor="bottom-left" size="1000 200">
              <Row name="Row" anchor="bottom-right" gap="10">
                <Panel name="A" size="100 50"/><Panel name="B" size="50"/>
                <Panel name="C" anchor="center"><Panel name="Inner" size="40 30"/></Panel><Panel name="D" size="100 50"/>
              </Row>
            </Panel>)");
    const auto expect = [&](std::initializer_list<std::pair<const char*, const char*>> places, const char* when) {
        for (const auto& [name, where] : places) EXPECT_EQ(Where(name), where) << name << " " << when;
    };
    // The row is as wide as its content, 100 + 50 + 40 + 100 and three gaps of 10, so 320, and
    // starts at 1000 - 320 = 680.
    expect({{"Row", "680 0 320 50"}, {"A", "680 0 100 50"}, {"C", "850 0 40 50"}, {"D", "900 0 100 50"}}, "on");

    // They keep their rectangles, and the row its size, while the row moves with its parent and what they hold or
    // which of them are shown changes.
    const auto row = Ui.Get<Row>("Row");
    row->SetEnabled(false);
    Ui.Find("Bar")->SetAnchoredPosition({-100, 300});
    Ui.Find("Inner")->SetSizeDelta({90, 30});
    Ui.Find("B")->Owner().SetActive(false);
    // A frame is run so that a late layout pass would also be caught moving the children.
    Headless.RunFrame();
    expect({{"Row", "580 300 320 50"}, {"A", "580 300 100 50"}, {"C", "750 300 40 50"}, {"D", "800 300 100 50"}},
           "off");

    // Now the hidden B and the wider Inner count: 100 + 90 + 100 and two gaps make 310. The right
    // edge stays at 900, so the row starts at 590.
    row->SetEnabled(true);
    expect({{"Row", "590 300 310 50"}, {"A", "590 300 100 50"}, {"C", "700 300 90 50"}, {"D", "800 300 100 50"}},
           "on again");
}

TEST_F(LayoutTest, EveryViewOfTheRectangleIsRightAtOnce) {
    Show(R"(<Panel name="Left" anchor="left" width="400"><Panel name="It" anchor="top-left" size="100"/></Panel>
            <Panel name="Right" anchor="right" width="600"/>)");
    const auto it = Ui.Find("It");
    // The position runs from the parent's pivot, halfway up its left edge, to the widget's own top
    // left corner, so the top of a 1080 screen is 540.
    EXPECT_EQ(it->Owner().LocalPosition(), Vec3(0, 540, 0));

    it->Owner().SetLocalPosition({30, 500, 0});
    EXPECT_EQ(it->AnchoredPosition(), Vec2(30, -40));
    // The top right corner goes to 230, -10 from the anchor while the opposite one stays at 30,
    // -140, which makes 200 by 130.
    it->SetOffsetMax({230, -10});
    EXPECT_EQ(it->Size(), Vec2(200, 130));
    EXPECT_EQ(it->WorldCorners()[2], Vec3(230, 1070, 0));

    // Keep::World holds the place on the screen, so the rectangle stays the same. Keep::Local
    // below holds the inset of 10 instead, so the widget moves from 1320 + 10 to 0 + 10.
    it->Owner().SetParent(&Ui.Find("Right")->Owner(), Keep::World);
    EXPECT_EQ(Where(it), "30 940 200 130");
    it->SetInsetFromLeft(10, 50);
    EXPECT_EQ(Where(it), "1330 940 50 130");
    it->Owner().SetParent(&Ui.Find("Left")->Owner(), Keep::Local);
    EXPECT_EQ(Where(it), "10 940 50 130");
}

TEST_F(LayoutTest, TheDesignSpaceFitsEveryScreen) {
    const auto canvas = Show(R"(<Panel name="It" anchor="top-right" size="300"/>)");
    // The scale is the smaller of width / 1920 and height / 1080, so the design space always fits
    // and the spare direction gains units. At 1024 x 768 it is 0.533, which gives 1440 units of
    // height and turns 300 units into 160 pixels.
    const auto expect = [&](glm::ivec2 screen, Vec2 units, const char* where) {
        Screen::SetSize(screen);
        EXPECT_EQ(Where("It"), where);
        EXPECT_LT(glm::distance(canvas->GetComponent<Widget>()->Size(), units), 0.01f);
    };
    expect({1280, 720}, {1920, 1080}, "1080 520 200 200");
    expect({1024, 768}, {1920, 1440}, "864 608 160 160");
    expect({2560, 1080}, {2560, 1080}, "2260 780 300 300");
}

TEST_F(LayoutTest, ABadMeasureNamesItself) {
    for (const std::string attribute :
         {R"(width="wide")", R"(margin="1 2 3")", R"(anchor="middle")", R"(size="1 2 3")"}) {
        // Keeps the quotes, so the failure has to cite "wide" just as the markup wrote it.
        const std::string value = attribute.substr(attribute.find('"'));
        EXPECT_NE(Testing::FailureOf([&] { Show("<Panel " + attribute + "/>"); }).find(value), std::string::npos)
            << value;
    }
}

}  // namespace
}  // namespace Engine
