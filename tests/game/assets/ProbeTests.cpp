/*
 * Checks buttons that choose their look by the name of a style, and frame rate measurements that
 * end as analytics records. The button tests load markup and examine which child images are
 * active, which graphic is the target and, for the tints, the pixels of a drawn frame. The
 * measurement tests run frames of chosen lengths between a start and a stop, end the analytics
 * worker and search the files that it wrote.
 */
#include <gmock/gmock.h>

#include "client/media/analytics/AnalyticsFile.h"
#include "client/media/analytics/ClientAnalyticsManager.h"
#include "core/text/Strings.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/assets/probes/FpsStatistics.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"
#include "support/engine/UiTest.h"

namespace {

using namespace Engine;
using namespace Kestrix::Sdk::Analytics;
using namespace testing;
using Velmora::ClientAnalytics::FpsStatistics;
using Velmora::UX::ButtonAnalytics;

using ProbeTest = Testing::EngineTest;

// The child named after the style is switched on and Neutral off, the reverse of what the markup
// says.
TEST_F(ProbeTest, AButtonShowsItsStyleAndNamesItselfAtTheFirstPress) {
    const auto root = Headless.LoadMarkup(R"(
        <Button name="Buy" selectedButtonStyle="Positive"
                additionalDataKeys="shop item extra" additionalDataValues="gold 7">
          <Image name="Neutral"/><Image name="Positive" active="false"/>
        </Button>)");
    EXPECT_FALSE(root->FindChild("Neutral")->IsActiveSelf());
    EXPECT_TRUE(root->FindChild("Positive")->IsActiveSelf());

    ButtonAnalytics& button = *root->GetComponent<ButtonAnalytics>();
    button.OnPointerUp({});
    // The markup gives no id, so the button makes one from the active scene and its own name when
    // the pointer is released.
    EXPECT_EQ(button.AnalyticsId, Scenes::Active().Name() + "_Buy");
    // There are three keys but two values: the key left over adds no value.
    EXPECT_THAT(button.AdditionalFields.Values(), ElementsAre("gold", "7"));
}

TEST_F(ProbeTest, AButtonKeepsTheColourOfItsOwnImageWhenItHasALookOfItsStyle) {
    const Color ownColour = Color::FromRgb(0x2E9A94);
    // The colour of the button's own image counts only when a look for its style exists. With the
    // Neutral look it is the button's 2E9A94, and without an image of its own it is white, never
    // the look's FFD257. A style with no look to show gives the clear colour, although the button
    // has one.
    for (const auto& [markup, colour] : std::vector<std::pair<std::string, Color>>{
             {R"(<Button color="#2E9A94"><Image name="Neutral" color="#FFD257"/></Button>)", ownColour},
             {R"(<Object with="ButtonAnalytics"><Image name="Neutral" color="#FFD257"/></Object>)", Color::White},
             {R"(<Button color="#2E9A94" selectedButtonStyle="ShopButton"><Image name="Neutral"/></Button>)",
              Color::Clear},
             {R"(<Button color="#2E9A94" selectedButtonStyle="Negative"/>)", Color::Clear},
         }) {
        const auto root = Headless.LoadMarkup(markup);
        const Color original = root->GetComponent<ButtonAnalytics>()->GetOriginalColor();
        EXPECT_EQ(original.ToVec4(), colour.ToVec4()) << markup;
    }
}

TEST_F(ProbeTest, AButtonsTargetGraphicIsTheLookOfItsStyleUnlessItIsAShopButton) {
    // Target is the name of the object that carries the expected graphic, or empty for none. Shown
    // lists the active children in their order.
    struct Case {
        const char* Markup;
        const char* Target;
        const char* Shown;
    };
    // The look of the style replaces the target named in the markup, and without a look there is
    // no target at all, even if the markup names one. A shop button instead keeps the markup's
    // target and switches it on, while Neutral goes off.
    for (const auto& [markup, target, shown] : {
             Case{R"(<Button selectedButtonStyle="Negative" targetGraphic="#Frame"><Image name="Frame"/>
                       <Image name="Neutral"/><Image name="Negative" active="false"/></Button>)",
                  "Negative", "Frame Negative"},
             Case{R"(<Button targetGraphic="#Frame"><Image name="Frame"/></Button>)", "", "Frame"},
             Case{R"(<Button selectedButtonStyle="ShopButton" targetGraphic="#Positive">
                       <Image name="Neutral"/><Image name="Positive" active="false"/></Button>)",
                  "Positive", "Positive"},
             Case{
                 R"(<Button selectedButtonStyle="ShopButton" targetGraphic="#Frame"><Image name="Frame" active="false"/>
                       <Image name="Neutral"/></Button>)",
                 "Frame", "Frame"},
         }) {
        const auto root = Headless.LoadMarkup(markup);
        const Handle<Graphic> graphic = root->GetComponent<ButtonAnalytics>()->TargetGraphic();
        EXPECT_EQ(graphic ? graphic->Owner().Name() : "", target) << markup;
        List<std::string> active;
        for (const auto& child : root->Children())
            if (child->IsActiveSelf()) active.Add(child->Name());
        EXPECT_EQ(Strings::Join(active, " "), shown) << markup;
    }
}

class StyledButtonTest : public Testing::UiTest {
protected:
    // The same size as the reference resolution of the markup below, so that one unit of the
    // layout is one pixel.
    StyledButtonTest() { Screen::SetSize({200, 100}); }

    /// The brightest red in the widget's box, after a frame.
    int Brightest(const std::string& path) {
        // A change of state shows only in a frame drawn after it, so one is run before the picture
        // is taken.
        Headless.RunFrame();
        const Picture picture = Testing::TakePicture();
        const Rect box = Ui.Find(path)->ScreenRect();
        int brightest = 0;
        for (int y = int(box.Y); y < int(box.Y + box.Height); ++y)
            for (int x = int(box.X); x < int(box.X + box.Width); ++x)
                brightest = std::max<int>(brightest, picture.At(x, y).R);
        return brightest;
    }
};

TEST_F(StyledButtonTest, APressedOrDisabledButtonTintsTheLookOfItsStyleAndNotItsCaption) {
    // A white look, and a white caption beside it, on black.
    Show(R"(<Image color="black"/>
            <Button name="Buy" selectedButtonStyle="Positive">
              <Image name="Neutral" color="#FF0000"/>
              <Image name="Positive" anchor="left" width="100" radius="12" active="false"/>
              <Label name="Caption" anchor="right" width="100" text="Buy" fontSize="40" bold="true" color="white"/>
            </Button>)",
         R"(referenceResolution="200 100")");
    const auto button = Ui.Get<ButtonAnalytics>("Buy");
    EXPECT_TRUE(button->TargetGraphic() == Ui.Get<Image>("Buy/Positive"));
    EXPECT_EQ(Brightest("Buy/Positive"), 255);
    EXPECT_EQ(Brightest("Buy/Caption"), 255);

    // The pointer stays down until Release, so everything up to there is measured on a pressed
    // button.
    Ui.PressAt(Ui.Aim("Buy"));
    // Neutral is pure red, 255 in the channel measured. A value below 200 therefore also shows
    // that it does not peep out at the rounded corners of the look.
    EXPECT_LT(Brightest("Buy/Positive"), 200) << "pressed";
    EXPECT_EQ(Brightest("Buy/Caption"), 255) << "pressed";
    Testing::SavePicture("Interface-StyledButtonPressed");
    Ui.Release();

    // Comes after the release, so the darkening seen next is that of the disabled state and not of
    // the press.
    button->SetInteractable(false);
    EXPECT_LT(Brightest("Buy/Positive"), 200) << "disabled";
    EXPECT_EQ(Brightest("Buy/Caption"), 255) << "disabled";
}

/// The texts of the records that the worker has written, once it has ended.
List<std::string> WrittenRecords() {
    // The worker has to end first, since its records are complete on disk only then.
    ClientAnalyticsManager::Deinit();
    List<std::string> records;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::PersistentData() / "Analytics")) {
        if (entry.path().extension() != ".analytics") continue;
        const auto file = AnalyticsFile::ReadRecords(Files::Read(entry));
        for (const Bytes& record : *file) {
            std::string text(AsText(record));
            // Leaves only letters, digits and points, so that a pattern can match names and
            // numbers without knowing the bytes between them. The cast is needed because isalnum
            // is undefined for negative values.
            std::erase_if(text, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.'; });
            records.Add(text);
        }
    }
    return records;
}

TEST_F(ProbeTest, AFrameRateMeasurementIsReportedOnce) {
    FpsStatistics& fps = *FpsStatistics::Instance();
    // A stop without a start must report nothing, and so must the second stop below: a single
    // record is expected at the end.
    fps.StopRecording();
    fps.StartRecording("Quay");
    // Four frames in 0.5 seconds make an average of 8. The frame of no length is counted but is
    // not taken as the fastest, which stays 0.125.
    for (const double seconds : {0.25, 0.0, 0.125, 0.125}) Headless.RunFrame(seconds);
    fps.StopRecording();
    fps.StopRecording();

    const List<std::string> records = WrittenRecords();
    ASSERT_EQ(records.Count(), 1);
    EXPECT_THAT(records[0],
                ContainsRegex("MeasuredFrames.?4.*Slowest[a-zA-Z]*0.25.*Fastest[a-zA-Z]*0.125.*AverageFps8.*Quay"));
}

TEST_F(ProbeTest, AMeasurementWithoutTimeKeepsItsStartingValuesAndNoScene) {
    FpsStatistics& fps = *FpsStatistics::Instance();
    fps.StartRecording("Quay");
    // Starting again replaces the running measurement: one record is written, and the scene of the
    // first start is not in it.
    fps.StartRecording({});
    Headless.RunFrame(0.0);
    fps.StopRecording();

    const List<std::string> records = WrittenRecords();
    ASSERT_EQ(records.Count(), 1);
    // One frame in no time gives an infinite average. The fastest time keeps its starting value,
    // the largest float, because a frame of zero length does not replace it.
    EXPECT_THAT(records[0], ContainsRegex("MeasuredFrames.?1.*Slowest[a-zA-Z]*0.*Fastest[a-zA-Z]*3.402823E38.*"
                                          "AverageFpsInfinity"));
    EXPECT_THAT(records[0], Not(HasSubstr("SceneName")));
}

}  // namespace
