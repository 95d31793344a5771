/*
 * Opens the story text, the choice of a character and the choice of a name one at a time and plays
 * them through in a headless game. A test hands the popup a counting callback, then feeds it taps,
 * typed text or keys and lets simulated time run between them. It checks what stands on the screen
 * and, for the two choices, what has reached the player model, the preferences or the tutorial.
 * The two choices are opened above the terms popup, while the story text starts from a player past
 * the tutorial.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/animation/ClipPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/ShellPreferences.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/story/opening/BeginningStoryTextPopup.h"
#include "game/story/opening/CharacterSelectionPopup.h"
#include "game/story/opening/PlayerNameSelectionPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "model/content/Config.h"
#include "model/content/TutorialTables.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using testing::HasSubstr;
using testing::Not;

// Tests pass `_onDone` to a popup's `Init` and read `_timesDone` afterwards, so the end of a popup
// can be checked without the screen that would follow it.
class OpeningPopupTest : public Testing::GameTest {
protected:
    /// A player without name or character. The terms stay up, underneath, so the real opening does not begin.
    void StartBeforeTheOpening() {
        // Waiting for the terms matters: a test opens its own popup straight after this call and
        // relies on the terms lying beneath it.
        Launch();
        WaitForPopup<AcceptTermsPopup>();
    }

    // Taps a point near the corner and not a named widget, so the tap does not depend on which
    // paragraph or prompt is up.
    void TapAnywhere() { Ui.TapAt({20, 20}); }

    // A count and not a flag, so that a popup that ends twice shows as 2. The callback captures
    // `this` and must not outlive the fixture.
    int _timesDone = 0;
    const Action<> _onDone = [this] { ++_timesDone; };
};

TEST_F(OpeningPopupTest, TapsHurryTheTextAndEndItOnce) {
    StartPastTutorial();
    const auto popup = Open<BeginningStoryTextPopup>([&](auto& story) { story.Init(_onDone); });
    // Paragraphs that have not had their turn are inactive, so a search without
    // `Inactive::Include` would come up short of the four expected.
    const auto paragraphs = Ui.Find("TextRoot")->GetComponentsInChildren<Label>(Inactive::Include);
    ASSERT_EQ(paragraphs.Count(), 4);

    TapAnywhere();
    EXPECT_THAT(paragraphs[0]->Text(), HasSubstr("<alpha=#FF>Velmora.<alpha=#FF>"));
    EXPECT_FALSE(paragraphs[2]->Owner().IsActiveInHierarchy()) << "a paragraph is hidden until its turn";
    // Measured while later paragraphs are still hidden and compared once the prompt is up, which
    // catches a layout that shifts the first paragraph as others join it.
    const Rect first = Ui.Find(*paragraphs[0])->ScreenRect();

    WaitUntil([&] { return Ui.IsShown("TapToContinueText"); });
    EXPECT_EQ(Ui.Find(*paragraphs[0])->ScreenRect(), first) << "the first paragraph stays where it came";
    // Each paragraph opens with one of its two tags, so that none of its words shows before it fades in.
    for (const auto& paragraph : paragraphs) {
        // The first check accepts either opacity tag. The second refuses a full-opacity tag
        // followed at once by another tag, with no word between them.
        EXPECT_THAT(paragraph->Text(), testing::StartsWith("<alpha=#")) << paragraph->Text();
        EXPECT_THAT(paragraph->Text(), Not(testing::StartsWith("<alpha=#FF><alpha=#")));
    }
    Headless.RunFor(1);
    Picture("BeginningStoryTextPopup");
    // Eight taps at 0.6 s are more than the text needs, as the prompt to continue is already up.
    // The surplus taps land after the end, and the count of 1 below shows that they do not end it
    // again.
    for (int tap = 0; tap < 8; ++tap) {
        TapAnywhere();
        Headless.RunFor(0.6);
    }
    EXPECT_EQ(_timesDone, 1);
    EXPECT_THAT(paragraphs[0]->Text(), HasSubstr("<alpha=#FF>Velmora.<alpha=#00>"));

    // Out into the first flight: a fade, not a cut.
    const auto background = Ui.Get<Image>("BeginningStoryTextPopup/Background");
    // The returned length is the fade's own. Running one second and then that whole length
    // overshoots the end by a second, so the background must have reached exactly 1, while the
    // check in between proves that it did not jump there.
    const float seconds = popup->InitTransitionOut();
    Headless.RunFor(1);
    EXPECT_LT(background->Alpha(), 0.95f) << "still fading after a second";
    Headless.RunFor(seconds);
    EXPECT_EQ(background->Alpha(), 1);
}

TEST_F(OpeningPopupTest, TheLastCandidatePickedBecomesThePlayer) {
    StartBeforeTheOpening();
    Open<CharacterSelectionPopup>([&](auto& popup) { popup.Init(_onDone); });
    const auto login = Ui.Get<Label>("BootupText");
    WaitUntil([&] { return login->VisibleCharacters() >= login->CharacterCount(); }, "the register typed out");
    // Its last line stays long enough to be read before the photographs come.
    Headless.RunFor(2.5);
    Picture("CharacterSelectionPopup-Boot");
    EXPECT_FALSE(Ui.IsShown("Candidate1"));
    Ui.WaitFor("Candidate1");
    Headless.RunFor(1);
    EXPECT_FALSE(Ui.IsShown("CharacterSelectionPopup/Confirm"));

    // The clip sits on the candidate's place and drives its scale. The lambda reads the scale
    // afresh at every call, so the same expression serves before, during and after the movement.
    const auto beckoning = Ui.Get<ClipPlayer>("Place1");
    const auto scale = [&] { return beckoning->Owner().LocalScale().x; };
    // The taps have to fall in mid-beckoning. From above 1.06, a clip cut short by the choice
    // would snap back to 1 and fail the check for 1.01 below; one that runs on is still on its
    // way.
    WaitUntil([&] { return scale() > 1.06f; }, "a candidate grown by its beckoning");
    Ui.Tap("Candidate1");
    for (const std::string shown : {"Portrait1", "Bio1"})
        EXPECT_EQ(Ui.OpacityOf(shown), 1.0f) << shown << " of the one chosen stands whole at once";
    // A second choice replaces the first: `Bio1` has to be gone later, and Confirm has to store
    // the second candidate's id.
    Ui.Tap("Candidate2");
    EXPECT_GT(scale(), 1.01f) << "the candidates go on until they are at rest";
    WaitUntil([&] { return !beckoning->IsPlaying(); }, "the beckoning to stop");
    EXPECT_EQ(beckoning->Owner().LocalScale(), Vec3(1));
    Headless.RunFor(0.5);
    Picture("CharacterSelectionPopup");
    EXPECT_FALSE(Ui.IsShown("Bio1"));
    EXPECT_EQ(Ui.TextOf("Bio2"), Texts().GetText("LOC_CHARACTER_BIO_0084_Character_TemlowF"))
        << "the register's own record of the one chosen";
    for (const auto& label : Ui.ShownLabels())
        EXPECT_NE(label->Text(), "Which Temlow are you?") << "the choice has no heading";
    Ui.Tap("CharacterSelectionPopup/Confirm");

    // The terms have been waiting underneath since the start and are accepted only now. The wait
    // asks for the discovery info as well as the callback, because the last check dereferences it.
    AcceptTerms();
    WaitUntil([&] { return _timesDone == 1 && Game().PlayerInfoController->GetOwnDiscoveryInfo(); });
    EXPECT_EQ(Root().Player->PlayerCharacterId, "0084_Character_TemlowF");
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SGender, "F");
}

// The served settings may name more candidates than the register has places for: the register still opens, with
// those that it has places for.
TEST_F(OpeningPopupTest, ACandidateBeyondTheRegistersPlacesIsLeftOut) {
    StartBeforeTheOpening();
    const Shared<Model::Config> config = Game().Content().Table<Model::ConfigList>().First();
    // Taken before the setting grows, so index 1 is the entry behind `Candidate2`: the list counts
    // from 0, the widgets from 1.
    const List<std::string> candidates = config->GetPlayerCharacters();
    // The setting is one comma-separated string, hence the leading comma. It has to be changed
    // before the popup opens, since the popup is set up from it.
    config->PlayerCharacters += ",0023_Character_ContessaVey";
    Open<CharacterSelectionPopup>([&](auto& popup) { popup.Init(_onDone); });
    Ui.WaitFor("Candidate2");
    Ui.Tap("Candidate2");
    EXPECT_EQ(Ui.TextOf("Bio2"), Texts().GetText("LOC_CHARACTER_BIO_" + candidates[1]));
    EXPECT_TRUE(Ui.CanTap("CharacterSelectionPopup/Confirm"));
}

TEST_F(OpeningPopupTest, ANameOfFourCharactersCompletesOneTutorialStep) {
    StartBeforeTheOpening();
    Model::FTUEModel& tutorial = *Root().FTUEModelDynamic;
    // Both steps go in at the front, so the last one inserted leads: the list ends up as Name,
    // AfterName. Completing one step therefore makes AfterName the current one, and completing two
    // would go past it.
    for (const char* id : {"AfterName", "Name"}) {
        tutorial.RemainingFTUEList->Insert(0, New<Model::FTUE>());
        tutorial.RemainingFTUEList->front()->Id = id;
    }
    FTUEManager::Instance()->SetCurrentFTUEStep(tutorial.GetNextFTUEStep());
    const auto popup = Open<PlayerNameSelectionPopup>([&](auto& name) { name.Init(_onDone); });
    // A second `Init` with the same callback. The end of the test still expects one call and one
    // completed step, so a repeated set-up must not register anything twice.
    popup->Init(_onDone);
    // Multiplies the alpha of every `WidgetGroup` from the widget up to the root. Two nested
    // groups at 0.5 give 0.25, so a fade on any ancestor brings the result below 1.
    const auto opacity = [this](const std::string& path) {
        float alpha = 1;
        for (const auto* above = &Ui.Find(path)->Owner(); above; above = above->Parent()) {
            if (const auto group = above->GetComponent<WidgetGroup>()) alpha *= group->Alpha();
        }
        return alpha;
    };
    EXPECT_EQ(opacity("PlayerNameSelectionPopup/Done"), 1.0f) << "it stands whole from its first frame";
    const std::string number = Root().Player->Identifier;
    // Its words are the description, the full name and its button's: the empty field says nothing of its own.
    const std::set<std::string> words{Ui.TextOf("DescriptionText"), Ui.TextOf("FullNameText"),
                                      Texts().GetText("LOC_PLAYER_NAME_SELECTION_DONE")};
    // `Each` also holds for an empty list, so `IsEmpty` is ruled out first; otherwise a popup
    // without words would pass.
    EXPECT_THAT(Ui.OwnWords(popup->Owner()),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::AnyOfArray(words))));
    Picture("PlayerNameSelectionPopup-Empty");
    EXPECT_THAT(Ui.TextOf("DescriptionText"), HasSubstr("4 to 16")) << "it says how long a name may be";
    EXPECT_FALSE(Ui.IsShown("PlayerNameSelectionPopup/Dialog/Title")) << "the popup carries no heading";

    // What is typed before anything is clicked goes into the field.
    Engine::Input::Feed(Engine::TextEvent{"Zo"});
    // Fed text is taken in by the next frame, so the frame has to run before the label is read.
    Headless.RunFrame();
    EXPECT_THAT(Ui.TextOf("FullNameText"), HasSubstr("Zo#" + number));

    const Handle<Label> error = Ui.Get<Label>("ErrorText");
    // Three characters but four bytes in UTF-8, so a length counted in bytes would let this name
    // through. `Type` replaces the earlier "Zo"; added to it, the name would have five characters
    // and be accepted.
    Ui.Type("PlayerNameSelectionPopup/Field", "Zoë");
    Ui.Tap("PlayerNameSelectionPopup/Done");
    Picture("PlayerNameSelectionPopup");
    EXPECT_TRUE(error->IsEnabled());
    EXPECT_THAT(Ui.TextOf("ErrorText"), HasSubstr("4"));
    EXPECT_THAT(Ui.TextOf("FullNameText"), HasSubstr("Zoë#" + number));
    EXPECT_FALSE(Root().Player->IsNameSetted);

    // The field keeps the keyboard after a refusal, which goes as soon as the name changes.
    Engine::Input::Feed(Engine::TextEvent{"y"});
    Headless.RunFrame();
    Picture("PlayerNameSelectionPopup-Mended");
    EXPECT_THAT(Ui.TextOf("FullNameText"), HasSubstr("Zoëy#" + number));
    EXPECT_FALSE(error->IsEnabled());

    // Enter in the field does what Done does; Escape is nothing here, for the popup has no way out.
    Ui.Type("PlayerNameSelectionPopup/Field", "Zoë ");
    Ui.PressKey(Engine::Key::Escape);
    Ui.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(IsOpen<PlayerNameSelectionPopup>());
    // Return on two characters is refused like a tap on Done. The "ë " fed next makes four, with
    // the space at the end counted, and the stored name keeps that space before the number.
    Ui.Type("PlayerNameSelectionPopup/Field", "Zo");
    Ui.PressKey(Engine::Key::Return);
    EXPECT_TRUE(error->IsEnabled());
    Engine::Input::Feed(Engine::TextEvent{"ë "});
    Ui.PressKey(Engine::Key::Return);
    EXPECT_FALSE(IsOpen<PlayerNameSelectionPopup>());
    Headless.RunFrame();
    EXPECT_FALSE(Ui.IsShown("PlayerNameSelectionPopup/Done")) << "and goes at once";
    EXPECT_EQ(Preferences::GetString(ShellPreferences::PlayerFullName), "Zoë #" + number);
    EXPECT_EQ(_timesDone, 1);
    EXPECT_EQ(FTUEManager::Instance()->CurrentFTUEStep()->Id, "AfterName");
}

}  // namespace
}  // namespace Velmora
