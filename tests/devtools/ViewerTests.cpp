/*
 * Tests the two content viewers behind the debug menu: the sheet viewer, which shows any table as
 * text, and the character renderer, which photographs characters into numbered picture files. The
 * tests work through the popups and compare the outcome with the game's own content tables or with
 * the files on disk. Both popups are kept after closing, so the tests open them a second time to
 * see what carries over.
 */
#include "ToolTest.h"
#include "core/io/Files.h"
#include "devtools/Screenshots.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "devtools/viewers/DebugCharacterRendererPopup.h"
#include "devtools/viewers/DebugKepValidationPopup.h"
#include "engine/render/Picture.h"
#include "engine/ui/controls/Button.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "model/content/CharacterTables.h"
#include "support/engine/Pictures.h"

namespace Testing {
namespace {

using namespace Velmora;
using ViewerTest = ToolTest;

// Turns the frame-rate overlay on, so that there is one for the renderer to remove before it takes
// pictures.
class PhotographTest : public ToolTest {
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override { ShowFrameRate(build); }
};

TEST_F(ViewerTest, ShowsEveryTable) {
    ChooseInMenu({"Content", "Sheet viewer"});
    WaitForPopup<DebugKepValidationPopup>();
    const auto buttons = Ui.Find("Sheets/Items")->GetComponentsInChildren<Engine::Button>();
    // One button for each table. A change in the number of tables has to be made here and at the
    // second opening below.
    EXPECT_EQ(buttons.Count(), 52);
    for (const auto& button : buttons) {
        button->Click();
        // A button's object bears the name of its table, and the prefix turns that into the
        // content path.
        const std::string path = "BinaryKep/" + button->Owner().Name();
        EXPECT_EQ(Ui.TextOf("DebugKepValidationPopup/Sheet"), path);
        // The text is empty exactly when the table has no rows, so a table that fails to print is
        // noticed.
        EXPECT_EQ(Ui.TextOf("DebugKepValidationPopup/Rows").empty(),
                  Game().Content().GetContent<Model::IContentTable>(path)->Rows().empty());
    }

    Ui.Tap("Sheets/CharacterClassList");
    EXPECT_EQ(Ui.ShownTextOf("DebugKepValidationPopup/Sheet"), "BinaryKep/CharacterClassList") << "As it is named";
    const std::string rows = Ui.TextOf("DebugKepValidationPopup/Rows");
    EXPECT_THAT(rows, testing::StartsWith("<b>["));
    EXPECT_THAT(rows, testing::HasSubstr("]</b>\n\tActive: "));
    EXPECT_THAT(rows, testing::EndsWith("\n\n\n"));
    Picture("DebugKepValidationPopup");

    // A second opening builds nothing and still shows the last table.
    Ui.Tap("DebugKepValidationPopup/Close");
    WaitUntil([] { return !IsOpen<DebugKepValidationPopup>(); }, "the popup's end");
    ChooseInMenu({"Content", "Sheet viewer"});
    WaitForPopup<DebugKepValidationPopup>();
    // Still 52: building the list again on top of the old one would give 104.
    EXPECT_EQ(Ui.Find("Sheets/Items")->GetComponentsInChildren<Engine::Button>().Count(), 52);
    EXPECT_EQ(Ui.TextOf("DebugKepValidationPopup/Rows"), rows);
}

TEST_F(PhotographTest, PhotographsEveryCharacterAlsoOnAScreenLowerThanASquare) {
    ChooseInMenu({"Content", "Character renderer"});
    WaitForPopup<DebugCharacterRendererPopup>();
    Picture("DebugCharacterRendererPopup");
    Engine::Screen::SetSize({640, 480});
    Headless.RunFrames(2);
    // Without this, the check after the run would also pass in a build that never had the overlay.
    ASSERT_TRUE(HUDFPS::Instance());
    Ui.Tap("SaveAll");
    WaitUntil([] { return !IsOpen<DebugCharacterRendererPopup>(); }, "the last sheet");
    EXPECT_FALSE(HUDFPS::Instance()) << "The frame rate stays out of every picture";

    const int characters =
        Game().Content().Table<Model::CharactersList>().Count([](const auto& row) { return !row->Clone; });
    // Eight characters to a sheet, rounded up: 16 give 23 / 8 = 2 sheets and 17 give 24 / 8 = 3.
    const int sheets = (characters + 7) / 8;
    int left = characters;
    for (int number = 0; left > 0; ++number, left -= 8) {
        const auto sheet =
            Engine::Picture::Decode(Files::Read(ScreenshotFolder() / Format("Collection_{0}.png", number)));
        // Each character takes a strip 512 pixels high. With 17 characters the sheets hold 8, 8
        // and 1, so they are 4096, 4096 and 512 high.
        EXPECT_EQ(sheet.Area(), (Engine::PixelRect{0, 0, 2048, 512 * std::min(left, 8)}));
        // The screen is 480 pixels high and cannot fill a strip of 512, so the pixels near the top
        // edge stay transparent.
        EXPECT_EQ(sheet.At(256, 4).A, 0) << "outside the screen";
        EXPECT_NE(sheet.At(256, 250), sheet.At(8, 250)) << "a figure before the backdrop";
        if (number == 0) SavePicture("ContactSheet", sheet);
    }

    // The popup is kept for the next opening, whose run numbers its files from 0 again.
    std::filesystem::remove_all(ScreenshotFolder());
    ChooseInMenu({"Content", "Character renderer"});
    WaitForPopup<DebugCharacterRendererPopup>();
    Ui.Tap("SaveAll");
    WaitUntil([] { return !IsOpen<DebugCharacterRendererPopup>(); }, "the last sheet");
    // Goes one number past the last sheet, which must not exist. The folder was emptied before, so
    // the files found are of the second run, and numbers carried on from the first would leave
    // Collection_0 missing.
    for (int number = 0; number <= sheets; ++number)
        EXPECT_EQ(std::filesystem::exists(ScreenshotFolder() / Format("Collection_{0}.png", number)), number < sheets);
}

TEST_F(PhotographTest, AFigureStandsInTheStudioAsPlacedThereWhateverItsTemplateSays) {
    // A template whose author left its root raised, turned and enlarged.
    const auto first =
        Game().Content().Table<Model::CharactersList>().Where([](const auto& row) { return !row->Clone; }).front();
    Handle<Engine::SceneObject> model;
    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(first->Id),
                                               [&model](Handle<Engine::SceneObject> loaded) { model = loaded; });
    // The loader answers through a callback, so the handle may stay empty for some frames. The
    // template has to be there before its transform can be changed.
    WaitUntil([&] { return bool(model); }, "the template");
    model->SetLocalPosition({0.4f, 1.2f, -0.3f});
    model->SetLocalEulerAngles({0, 90, 0});
    model->SetLocalScale(Engine::Vec3(2));

    ChooseInMenu({"Content", "Character renderer"});
    WaitForPopup<DebugCharacterRendererPopup>();
    // Fetched before the run starts, so that the wait below can catch the first figure as soon as
    // it is put under this root.
    const Handle<Engine::SceneObject> studio =
        Popups().GetFromCache<DebugCharacterRendererPopup>()->Owner().FindDescendant("CharacterVisualRoot");
    Ui.Tap("SaveAll");
    WaitUntil([&] { return studio->ChildCount() > 0; }, "the first figure");
    const Engine::SceneObject& figure = studio->Child(0);
    EXPECT_EQ(figure.LocalPosition(), Engine::Vec3());
    EXPECT_EQ(figure.LocalRotation(), Engine::Quat());
    EXPECT_EQ(figure.LocalScale(), Engine::Vec3(1)) << "no body type of the studio's is named for it";
    // The tap set off a run through all the characters, and the test needs only the first figure,
    // so it closes the popup early.
    Popups().Close<DebugCharacterRendererPopup>();
}

}  // namespace
}  // namespace Testing
