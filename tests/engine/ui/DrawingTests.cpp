/*
 * Renders small interfaces, reads the pixels back and checks what is visible and, in some cases,
 * what can be hit or gets rebuilt. The fixture makes the screen 200 by 100 with a matching canvas,
 * so layout units can be counted as pixels, and a black background lies under the markup under
 * test. Quarters reduces a picture to four marks and CountPixels to a number. The first takes the
 * picture as it stands and the second runs a frame before it, so a change needs a frame before
 * Quarters can show it.
 */
#include <imgui.h>

#include "engine/input/PointerSurface.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DeveloperOverlay.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "support/engine/Pictures.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

using Testing::ColorDistance;
using Testing::TakePicture;

constexpr Color32 c_black{0, 0, 0}, c_white{255, 255, 255}, c_red{255, 0, 0};

class DrawingTest : public Testing::UiTest {
protected:
    DrawingTest() { Screen::SetSize({200, 100}); }

    /// On black, a unit to a pixel.
    Handle<Canvas> Draw(const std::string& markup) {
        return Show(R"(<Image color="black"/>)" + markup, R"(referenceResolution="200 100")")->GetComponent<Canvas>();
    }

    /// The picture's four quarters, top row first: '#' for white, '.' for black.
    static std::string Quarters() {
        // Samples the middle of each quarter. Picture rows count upwards, so y = 75 is the top
        // row, and '?' marks a value in between, such as a half-transparent or tinted white.
        const Picture picture = TakePicture();
        std::string marks;
        for (const int y : {75, 25})
            for (const int x : {50, 150}) marks += picture.At(x, y).R > 250 ? '#' : picture.At(x, y).R < 5 ? '.' : '?';
        return marks;
    }

    int CountPixels(Color32 color) {
        Headless.RunFrame();
        const Picture picture = TakePicture();
        // The tolerance takes in pixels that blending or rounding has shifted a little, but not
        // the halfway shades along edges.
        return std::ranges::count_if(picture.Pixels(), [&](Color32 pixel) { return ColorDistance(pixel, color) < 24; });
    }
};

TEST_F(DrawingTest, FillsMasksAndGroupsDecideWhatShows) {
    // Round fills start at the top: a quarter clockwise covers the top right, and three quarters
    // the other way leave only that one dark. Nested clips show just their overlap, here the top
    // band within the right half, and a mirrored clipping panel still clips to the right half.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Image fillAmount="0.5"/>)", "#.#."},
        {R"(<Image fillAmount="0.5" fill="Down"/>)", "##.."},
        {R"(<Image fillAmount="0.25" fill="Clockwise"/>)", ".#.."},
        {R"(<Image fillAmount="0.75" fill="CounterClockwise"/>)", "#.##"},
        {R"(<Image fillAmount="0" fill="Clockwise"/>)", "...."},
        {R"(<Image color="clear" stroke="10"/>)", "...."},
        {R"(<Panel anchor="top" height="50" clip="true"><Panel anchor="right" size="100 400" clip="true"><Image size="900"/></Panel></Panel>)",
         ".#.."},
        {R"(<Panel anchor="right" width="100" pivot="0.5" offset="-50 0" scale="-1 1 1" clip="true"><Image size="900"/></Panel>)",
         ".#.#"},
        {R"(<Panel alpha="0.5"><Image anchor="left" width="100"/></Panel>)", "?.?."},
        {R"(<Canvas Canvas.enabled="false"><Image/></Canvas>)", "...."},
    };
    for (const auto& [markup, expected] : cases) {
        const auto canvas = Draw(markup);
        EXPECT_EQ(Quarters(), expected) << markup;
        // Destroyed at once, so that the next case is not drawn over this one.
        canvas->Owner().DestroyNow();
    }
}

TEST_F(DrawingTest, ACanvasOfACameraOrInTheWorldShowsWhereItIsHit) {
    // The world canvas is 2000 * 0.02 = 40 units wide and stands 9 ahead of the eye, so it reaches
    // past the picture's edges while its centre falls on the picture's centre. Eye and canvas
    // share a moved and turned parent, which shows that drawing and picking both follow world
    // placement.
    for (
        const std::string canvas : {
            R"(<Canvas mode="Camera" worldCamera="#Eye"><Image anchor="top-left" size="50%"/></Canvas>)",
            R"(<Canvas mode="World" size="2000" scale="0.02" position="0 0 9"><Image anchor="top-left" size="50%"/></Canvas>)",
        }) {
        const auto root = Headless.LoadMarkup(
            R"(<Object position="5 6 7" rotation="0 70 0"><Object name="Eye" with="Camera" tag="MainCamera" clear="Color"/>)" +
            canvas + "</Object>");
        Headless.RunFrame();
        EXPECT_EQ(Quarters(), "#...") << canvas;
        EXPECT_TRUE(PickAt({50, 75}).Object && !PickAt({150, 75}).Object && !PickAt({50, 25}).Object) << canvas;
        root->DestroyNow();
    }
}

TEST_F(DrawingTest, AControlWithATargetGraphicTintsThatGraphicAlone) {
    // Two white halves on black: '#' as they are, '?' where the state's tint darkens one.
    const auto halves = [&] {
        Headless.RunFrame();
        const Picture picture = TakePicture();
        std::string marks;
        for (const int x : {50, 150}) marks += picture.At(x, 50).R > 250 ? '#' : '?';
        return marks;
    };
    for (const bool targeted : {false, true}) {
        const auto canvas =
            Draw(std::string(R"(<Panel name="Group" alpha="1"><Button name="Go")") +
                 (targeted ? R"( targetGraphic="#Face">)" : ">") + R"(<Image name="Face" anchor="left" width="100"/>)" +
                 R"(<Image name="Rest" anchor="right" width="100"/></Button></Panel>)");
        const auto button = Ui.Get<Button>("Go");
        const auto group = Ui.Get<WidgetGroup>("Group");
        // Without a target the tint reaches both images inside the button; with one it reaches
        // only Face, the left half.
        const std::string tinted = targeted ? "?#" : "??";
        Ui.PressAt(Ui.Aim("Go"));
        EXPECT_EQ(halves(), tinted) << "pressed, targeted: " << targeted;
        Ui.Release();
        EXPECT_EQ(halves(), "##") << targeted;
        group->SetInteractable(false);
        EXPECT_EQ(halves(), tinted) << "in a group that switches it off, targeted: " << targeted;
        // A disabled group no longer passes on that it is not interactable, so the button returns
        // to its normal colour while the group's setting stays false.
        group->SetEnabled(false);
        EXPECT_EQ(halves(), "##") << "once that group is switched off itself, targeted: " << targeted;
        group->SetEnabled(true);
        EXPECT_EQ(halves(), tinted) << "and on again, targeted: " << targeted;
        // Keep::Local keeps the layout values, so the halves still cover the same pixels and only
        // the colour can differ.
        button->Owner().SetParent(&canvas->Owner(), Keep::Local);
        EXPECT_EQ(halves(), "##") << "moved out of the group, targeted: " << targeted;
        button->Owner().SetParent(&group->Owner(), Keep::Local);
        EXPECT_EQ(halves(), tinted) << "and back into it, targeted: " << targeted;
        group->SetInteractable(true);
        button->SetInteractable(false);
        EXPECT_EQ(halves(), tinted) << "disabled, targeted: " << targeted;

        if (targeted) {
            // The button is disabled at this point and so is its copy, hence the call below. If
            // the copy still tinted the original's Face, its own would stay white on top and the
            // result would be "##".
            const auto copy = Instantiate(button, &canvas->Owner());
            copy->SetInteractable(true);
            Ui.PressAt(Ui.Aim(copy));
            EXPECT_EQ(halves(), "?#") << "a copy lying over it shows its state on its own face";
            Ui.Release();
            // The copy covers the original and would hide the checks that follow.
            copy->Owner().DestroyNow();

            // The button is still disabled, so the new target takes the tint at once.
            button->SetTargetGraphic(Ui.Get<Image>("Rest"));
            EXPECT_EQ(halves(), "#?") << "the graphic it leaves shows its own colour again";
            button->SetEnabled(false);
            EXPECT_EQ(halves(), "##") << "a control switched off shows no state";
            button->SetEnabled(true);
            EXPECT_EQ(halves(), "#?") << "and switched on again, it shows its state once more";
        }
        canvas->Owner().DestroyNow();
    }
}

TEST_F(DrawingTest, ASlicedSpriteKeepsItsBorder) {
    Picture frame(12, 12, c_red);
    frame.CopyFrom(Picture(6, 6, c_white), {0, 0, 6, 6}, 3, 3);
    const auto sprite = New<Sprite>(New<Texture>(frame));
    // The 12-pixel frame has a red rim of 3. A border of 4 keeps that rim and one white pixel
    // unstretched, and only the white middle grows, so the white measures 200 - 6 by 100 - 6.
    sprite->Border = Vec4(4);
    Draw(R"(<Image name="Frame"/>)");
    Ui.Get<Image>("Frame")->SetSprite(sprite);
    EXPECT_EQ(CountPixels(c_white), 194 * 94);
}

TEST_F(DrawingTest, TextShowsItsColoursAndItsVisibleCharacters) {
    Draw(R"(<Label rich="true" color="white" fontSize="80" text="H&lt;color=#FF0000>H&lt;alpha=#00>H"/>)");
    const auto label = Ui.Get<Label>("Label");
    const int letter = CountPixels(c_white);
    EXPECT_GT(letter, 600);
    // The second letter matches the first in size, while the third has alpha 0 and adds to neither
    // count.
    EXPECT_NEAR(CountPixels(c_red), letter, letter * 0.2);

    label->SetVisibleCharacters(1);
    EXPECT_EQ(CountPixels(c_red), 0);
    label->SetOutlineColor(Color::Red);
    label->SetOutlineWidth(0.2f);
    EXPECT_GT(CountPixels(c_red), letter / 2);
    // The outline lies around the letter, so the white area hardly shrinks.
    EXPECT_NEAR(CountPixels(c_white), letter, letter * 0.1);
}

TEST_F(DrawingTest, ALabelsTextRectHoldsWhatItDrawsAndNoMore) {
    Draw(R"(<Label color="white" fontSize="20" align="top-right" padding="12" text="H&#10;HH"/>)");
    Headless.RunFrame();
    const auto label = Ui.Get<Label>("Label");
    const Rect text = label->GetWidget().ScreenRectOf(label->TextRect());
    const Picture picture = TakePicture();
    Rect drawn;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.At(x, y).R < 128) continue;
            const Rect pixel{float(x), float(y), 1, 1};
            // The first lit pixel replaces the empty rectangle. Joining it to the empty one would
            // stretch the bounds to the origin.
            drawn = drawn.IsEmpty()
                        ? pixel
                        : Rect::FromCorners(glm::min(drawn.Min(), pixel.Min()), glm::max(drawn.Max(), pixel.Max()));
        }
    }
    ASSERT_FALSE(drawn.IsEmpty());
    // The letters stand inside it, in the top right corner of the label, which it fills little of.
    EXPECT_EQ(text.Intersection(drawn).Size(), drawn.Size())
        << text.X << " " << text.Y << " " << text.Width << " " << text.Height << " / " << drawn.X << " " << drawn.Y;
    // Both lines, inside the padding.
    EXPECT_GT(text.Center().x, 140);
    EXPECT_GT(text.Center().y, 55);
    EXPECT_GT(text.Height, 40);
    // Padding of 12 leaves 188 of the width and 88 of the height; the extra half allows for
    // rounding.
    EXPECT_LE(text.Max().x, 188.5f);
    EXPECT_LE(text.Max().y, 88.5f);
    EXPECT_LT(text.Width * text.Height, 200 * 100 / 4);
}

TEST_F(DrawingTest, ACrossFadeRunsOnUnscaledTime) {
    Draw(R"(<Image name="Glow"/>)");
    Time::SetScale(0);
    Ui.Get<Image>("Glow")->CrossFadeAlpha(0, 1);
    Headless.RunFor(0.5);
    // Half of the one-second fade leaves about half of 255, although scaled time stands still.
    EXPECT_NEAR(TakePicture().At(9, 9).R, 128, 4);
    Headless.RunFor(0.6);
    EXPECT_EQ(CountPixels(c_black), 200 * 100);
}

// Counts how often its mesh is built and adds no geometry, so it does not affect the picture.
class CountingGraphic : public Graphic {
public:
    int Builds = 0;

private:
    void Build(UiMesh&, Vec2, float) override { ++Builds; }
};

// A software renderer fills a plain shape that reads no texture for less, which pays for a batch of its own only when
// the shape is large.
TEST_F(DrawingTest, ShapesShareTheBatchOfTheTextsUnlessLargeAndPlainAndOnlyWhatChangedIsRebuilt) {
    const auto canvas = Draw(R"(<Row><Repeat count="3">
        <Button name="B$i" cut="4" color="@teal" text="$i" width="50" height="40"/>
    </Repeat></Row>)");
    const std::vector<DrawBatch>& batches = canvas->Geometry().Batches;
    ASSERT_EQ(batches.size(), 2u) << "the black background's, then the buttons' and their texts'";
    EXPECT_EQ(batches[0].Texture, nullptr);
    EXPECT_NE(batches[1].Texture, nullptr);

    const auto counting = Ui.Find("B3")->Owner().AddComponent<CountingGraphic>();
    Headless.RunFrame();
    Ui.Get<Label>("B1")->SetText("9");
    Ui.Find("B2")->Owner().SetActive(false);
    Headless.RunFrames(2);
    // Hiding B2 moves B3 along the row and B1's text is new, but B3 keeps its size. The one build
    // is the first, from when the graphic was added.
    EXPECT_EQ(counting->Builds, 1) << "moving it keeps its mesh";
    Ui.Find("B3")->SetWidth(Length::Fixed(60));
    Headless.RunFrame();
    // A new width changes the size the mesh is built for, so it has to be built again.
    EXPECT_EQ(counting->Builds, 2);
}

struct Toolbox : DeveloperOverlay {
    int Presses = 0;
    bool Fails = false;

    // Covers the top left quarter of the screen, since ImGui counts from the top. When Fails is
    // set it throws between Begin and End, leaving the window open for its caller to deal with.
    void OnGui() override {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({100, 50});
        ImGui::Begin("Toolbox", nullptr, ImGuiWindowFlags_NoDecoration);
        if (Fails) throw std::runtime_error("half drawn");
        Presses += ImGui::Button("Run", {80, 30});
        ImGui::End();
    }
};

TEST_F(DrawingTest, ADeveloperOverlayDrawsOnTopAndKeepsItsPresses) {
    Draw(R"(<Button name="Game" color="white" hoverColor="white"/>)");
    int gamePresses = 0;
    Ui.Get<Button>("Game")->Clicked.Add([&] { ++gamePresses; });
    const auto toolbox = SceneObject::Create("Toolbox")->AddComponent<Toolbox>();
    Headless.RunFrames(2);
    EXPECT_EQ(Quarters(), "?###");
    Testing::SavePicture("Interface-DeveloperOverlay");

    // Screen y counts upwards, so this point is 25 below the top and falls on the overlay's
    // button. The game button underneath must not see it; the second tap lies outside the overlay
    // and must reach the game.
    Ui.TapAt({50, 75});
    Ui.TapAt({150, 25});
    EXPECT_EQ(toolbox->Presses, 1);
    EXPECT_EQ(gamePresses, 1);

    toolbox->Fails = true;
    Headless.RunFrame();
    EXPECT_EQ(TakeErrors().Count(), 1);
    // Fails is still set, so the overlay has to be off before another frame, or it would throw
    // again. The four white quarters then show that drawing has recovered from the half-drawn
    // window.
    toolbox->SetEnabled(false);
    Headless.RunFrame();
    EXPECT_EQ(Quarters(), "####");
}

}  // namespace
}  // namespace Engine
