/*
 * Plays dialogues, searches for evidence and the battles around them through the screen, and
 * checks who stands there, what is shown and when the battle goes on. Some tests open
 * DialoguePopup directly with rows made by Line and count its endings in _timesDone. Others start
 * a case, enter the battle with EngageTarget and let FightUntil play it until the popup in
 * question is open, often after changing content rows to shape a search or an ending. The last
 * suite shrinks the window at a chosen moment of play and compares the dialogue's layout with one
 * opened anew at the new size.
 */
#include <gmock/gmock.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/location/street/LocationController.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/dialogue/NarrativeChoice.h"
#include "game/story/evidence/EvidenceGatheringPopup.h"
#include "game/story/evidence/SpecialEvidenceItem.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/look/SceneShaderSettings.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/combat/CombatModel.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

class DialogueTest : public Testing::StoryTest {
protected:
    // Makes a row that is in no table, so a test can arrange speakers freely. The text is a real
    // key; only speaker, side and style vary. An empty character id makes a narrator's line, and
    // style 2 comes out in italics where 0 does not.
    static Shared<Model::Narrative> Line(const std::string& characterId, int32_t side, int32_t fontStyle = 0) {
        const auto row = New<Model::Narrative>();
        row->NarrativeLoc = "LOC_STORY_111_1";
        row->DisplayedCharacterName = "Somebody";
        row->CharacterId = characterId;
        row->Side = side;
        row->FontStyle = fontStyle;
        return row;
    }

    // Takes the popup from the cache without asking whether it is there, so it has to have been
    // opened before. Figures still loading are not in the list.
    static List<std::string> Figures() {
        return Popups().GetFromCache<DialoguePopup>()->GetComponentsInChildren<CharacterAnimation>().Select(
            [](const auto& figure) { return figure->Owner().Name(); });
    }

    void Next() {
        Ui.Tap("DialoguePopup/Continue");
        Headless.RunFor(0.5);
    }

    /// Plays the battle, and its dialogues, until that is so.
    void FightUntil(const std::function<bool()>& condition) {
        // The order matters. The condition is asked first, so an awaited dialogue is not tapped
        // away, and autoplay is tapped only while it is off, as a second tap would switch it off
        // again.
        WaitUntil([&] {
            if (condition()) return true;
            if (IsOpen<DialoguePopup>()) Ui.Tap("DialoguePopup/Continue");
            if (!Director().IsAutoplayOn() && Ui.CanTap("AutoplayButton")) Ui.Tap("AutoplayButton");
            return false;
        });
    }

    /// The first wave of the current mission ends in that search, after a narrative of the first case's.
    static void SearchAfterTheFirstWave(const std::string& gatheringId) {
        // Changes the mission's content in place, so it has to be called before the battle is
        // entered.
        const auto wave = Case().GetFirstWave(Game().Content());
        wave->MomentIDPost = "2";
        wave->NarrativeIDPost = "122";
        wave->EvidenceId = gatheringId;
    }

    /// From the victory screen, through the rewards, until the street is there and that is on top.
    void LeaveTheBattleUntil(const std::function<bool()>& isOnTop, std::string_view what) {
        WaitUntil(
            [&] {
                // Taps whichever of these is on offer in each pass, so a missing reward or
                // level-up does not hold up the way out.
                for (const char* button : {"MissionEndPopup/Continue", "RewardPopup/Claim", "LevelupPopup/Continue"}) {
                    if (Ui.CanTap(button)) Ui.Tap(button);
                }
                // The popup alone is not enough: the street's scene has to be loaded as well.
                return LocationController::Instance() && isOnTop();
            },
            what);
    }

    /// From the fight's start, for a minute under a notice kept open, as that of a failure, which refuses every other
    /// screen: T does not open meanwhile. The notice is dismissed last.
    template <class T>
    void FightUnderANoticeKeptOpen() {
        // Autoplay has to be running before the notice covers its button, since nobody can tap
        // during the minute that follows. An opening dialogue is read away first, so it is not
        // taken for the one that must stay shut.
        FightUntil([] { return Director().IsAutoplayOn() && !IsOpen<DialoguePopup>(); });
        ShowNoticeKeptOpen();
        Headless.RunFor(60);
        EXPECT_FALSE(IsOpen<T>());
        DismissNotice();
    }

    // Counts how often a dialogue reported its end, which shows both an end that is missing and
    // one reported twice.
    int _timesDone = 0;
    const Action<> _onDone = [this] { ++_timesDone; };
};

TEST_F(DialogueTest, SpeakersTakeTurnsAtAPlaceThatItsFirstMayShareAndANarratorKeepsThePortrait) {
    StartPastTutorial();
    const std::string pike = "0011_Character_ConstablePike", wrenna = "0110_Character_Wrenna";
    // Two speakers share side 1, a narrator without an id follows, the first speaker comes back to
    // the same side, and the last line stands on side 0. Each call of Next below moves one row on.
    const NarrativeRows rows{Line(pike, 1), Line(wrenna, 1, 2), Line("", 1, 1), Line(pike, 1, 1),
                             Line("0084_Character_TemlowF", 0)};
    ASSERT_TRUE(Ui.IsShown("StreetHUD/TopHud"));
    Open<DialoguePopup>([&](DialoguePopup& popup) { popup.Init(rows, _onDone); });
    // Figures load over several frames, so the popup is open before anybody stands in it.
    WaitUntil([] { return !Figures().empty(); });
    EXPECT_FALSE(Ui.IsShown("StreetHUD/TopHud")) << "the HUD would stick out of the dialogue's bars";
    const auto text = Ui.Get<Label>("DialogueText");
    EXPECT_FALSE(text->Italic());
    const auto light = Location::SceneShaderSettings::Instance();
    EXPECT_TRUE(light && light->Owner().IsWithin(Popups().GetFromCache<DialoguePopup>()->Owner()))
        << "the figures have the dialogue's light";

    Next();
    WaitUntil([] { return !Figures().empty(); });
    EXPECT_THAT(Figures(), ElementsAre(HasSubstr("0110"))) << "the first at the place makes way";
    EXPECT_TRUE(text->Italic());
    EXPECT_EQ(Ui.TextOf("DialogueName"), "Somebody:  ");
    const auto portrait = Ui.Get<Image>("DialoguePopup/PortraitFrame/Portrait");
    // The picture also arrives later than the line. It is kept to show that the narrator's line
    // leaves the very same one in place.
    WaitUntil([&] { return portrait->GetSprite() != nullptr; }, "the portrait");
    const auto wrennasPortrait = portrait->GetSprite();

    Next();
    EXPECT_TRUE(Ui.IsShown("DialoguePopup/PortraitFrame")) << "a narrator leaves the portrait";
    EXPECT_EQ(portrait->GetSprite(), wrennasPortrait);
    EXPECT_FALSE(Ui.IsShown("DialogueName"));
    Picture("DialoguePopup-Narrator");

    Next();
    WaitUntil([] { return Figures().Count() == 2; }, "the first at the place to join the other");
    EXPECT_THAT(Figures(), testing::UnorderedElementsAre(HasSubstr("0011"), HasSubstr("0110")));
    const auto pair = Popups().GetFromCache<DialoguePopup>()->GetComponentsInChildren<CharacterAnimation>();
    // Both stand close together, so the test expects them to share one idle pose.
    EXPECT_EQ(pair[0]->ProcrastinateId(), pair[1]->ProcrastinateId()) << "the speaker strikes no pose of its own";
    Picture("DialoguePopup-TwoAtAPlace");

    Next();
    WaitUntil([] { return Figures().Count() == 3; });
    // The row asks for figure 0084 and 0083 appears, so the id in the row is not what is loaded
    // for this character.
    EXPECT_THAT(Figures(), testing::Contains(HasSubstr("0083"))) << "the Temlow that the player chose";

    Next();
    // That was the fifth and last row. Going on from it closes the popup, reports the end once and
    // brings back the HUD hidden at the start.
    EXPECT_FALSE(IsOpen<DialoguePopup>());
    EXPECT_EQ(_timesDone, 1);
    EXPECT_TRUE(Ui.IsShown("StreetHUD/TopHud"));
    EXPECT_FALSE(Location::SceneShaderSettings::Instance()) << "nor does the street keep it";
}

TEST_F(DialogueTest, ALineStandsWholeBetweenItsBarsInTheFirstFrameThatShowsIt) {
    StartPastTutorial();
    // Narrators only, so no figure has to load and the line depends on the popup alone.
    OpenOnTop<DialoguePopup>([&](DialoguePopup& popup) { popup.Init({Line("", 0), Line("", 0)}, _onDone); });
    WaitUntil([&] { return Ui.IsShown("DialogueText"); }, "the line");
    EXPECT_EQ(Ui.OpacityOf("DialogueText"), 1.0f);
    EXPECT_EQ(Ui.OpacityOf("DialogueBars"), 1.0f);
    // The place in the first visible frame is compared with the one half a second later; a panel
    // sliding in would differ.
    const Vec2 at = Ui.Find("DialogueText")->ScreenRect().Min();
    Headless.RunFor(0.5);
    EXPECT_EQ(Ui.Find("DialogueText")->ScreenRect().Min(), at) << "the panel does not move in";
}

TEST_F(DialogueTest, TheWordPassesAsTheNextSpeakerStandsThere) {
    StartPastTutorial();
    const NarrativeRows rows{Line("0011_Character_ConstablePike", 0), Line("0110_Character_Wrenna", 1),
                             Line("0011_Character_ConstablePike", 0)};
    Open<DialoguePopup>([&](DialoguePopup& popup) { popup.Init(rows, _onDone); });
    WaitUntil([] { return !Figures().empty(); });
    const auto figures = [] {
        return Popups().GetFromCache<DialoguePopup>()->GetComponentsInChildren<CharacterAnimation>();
    };
    // Held so that the same figure can be followed through all three lines and told apart from the
    // second one.
    const Handle<CharacterAnimation> pike = figures().front();

    // A bare tap in place of Next, whose half second could let the second figure finish loading
    // and hide the moment under test.
    Ui.Tap("DialoguePopup/Continue");
    ASSERT_TRUE(Figures().Count() == 1) << "the second figure is still loading";
    EXPECT_TRUE(pike->IsActiveInDialogue()) << "the last speaker keeps the word meanwhile";
    WaitUntil([] { return Figures().Count() == 2; });
    const Handle<CharacterAnimation> wrenna = figures().Find([&](const auto& figure) { return figure != pike; });
    EXPECT_FALSE(pike->IsActiveInDialogue());
    EXPECT_TRUE(wrenna->IsActiveInDialogue());

    // No wait follows, because the figure from the first line is still there and nothing has to
    // load.
    Ui.Tap("DialoguePopup/Continue");
    EXPECT_TRUE(pike->IsActiveInDialogue()) << "a figure made before has the word at once";
    EXPECT_FALSE(wrenna->IsActiveInDialogue());
}

TEST_F(DialogueTest, SurvivesAnEmptyNarrativeAndLoadsThatEndOrOverlap) {
    StartPastTutorial();
    // The second speaker takes the place before either figure has loaded.
    const std::string crake = "0061_Character_SilasCrake", thole = "0063_Character_CommodoreThole";
    const NarrativeRows rows{Line(crake, 1), Line(thole, 1), Line(crake, 0)};
    // The second Init starts at the second row while the first row's figure is still loading. That
    // late figure must not take the place: only 0063 may stand there in the end.
    Open<DialoguePopup>([&](DialoguePopup& popup) {
        popup.Init(rows, _onDone);
        popup.Init(rows, _onDone, {.Phase = 1, .ClearCharacters = false});
    });
    Headless.RunFor(1);
    EXPECT_THAT(Figures(), ElementsAre(HasSubstr("0063")));
    Next();
    WaitUntil([] { return Figures().Count() == 2; });
    // The third row puts the first character on the other side, so nobody has to make way and both
    // remain.
    EXPECT_THAT(Figures(), ElementsAre(HasSubstr("0061"), HasSubstr("0063")));
    Next();
    ASSERT_EQ(_timesDone, 1);

    // An id of -1 has no rows. The dialogue then ends by itself: the end is still reported, as a
    // waiting battle would otherwise never go on, and the popup closes.
    OpenOnTop<DialoguePopup>([&](DialoguePopup& popup) { popup.Init(-1, _onDone); });
    WaitUntil([&] { return _timesDone > 1; });
    EXPECT_FALSE(IsOpen<DialoguePopup>());

    OpenOnTop<DialoguePopup>(
        [&](DialoguePopup& popup) { popup.Init(NarrativeRows{Line("0064_Character_Tally", 1)}, _onDone); });
    // Ends the dialogue while its figure may still be loading, which brings the count to three.
    Popups().GetFromCache<DialoguePopup>()->TurnToPage(-1);
    EXPECT_EQ(_timesDone, 3);

    Open<DialoguePopup>([&](DialoguePopup& popup) { popup.Init(111, _onDone); });
    WaitUntil([] { return !Figures().empty(); });
    // Gives the figure asked for by the ended dialogue time to arrive late. Only the new
    // dialogue's own figure may be there.
    Headless.RunFor(1);
    EXPECT_THAT(Figures(), ElementsAre(HasSubstr("0051")));
}

// The dialogue takes every click, so a button of the battle's HUD shown over it would seem to ignore them. Nor may the
// HUD show in the frame that opens a dialogue: the load of its figures can keep that frame on the screen for a while.
TEST_F(DialogueTest, TheBattlesHudMakesWayForTheDialoguesBeforeAndAfterTheFightAndTakesAutoBetween) {
    const auto expectTheHudHidden = [this](const char* when) {
        for (const char* control : {"CombatHUD/AutoplayButton", "CombatHUD/PauseButton", "CombatHUD/Notices"})
            EXPECT_FALSE(Ui.IsShown(control)) << control << " " << when;
    };
    StartCase(1);
    // By pointer from the street: the case's button, its target, a team.
    WaitUntil(
        [this] {
            // Asked before acting, so the dialogue that is waited for is not tapped away by the
            // next step.
            if (IsOpen<UX::Popup::CombatHUD>() && IsOpen<DialoguePopup>()) return true;
            DoWhatTheScreenAsks();
            Headless.RunFor(0.3);
            return false;
        },
        "the dialogue before the case's battle");
    // Until the bars have come in, nothing else covers them.
    Headless.RunFrame();
    Picture("CombatHUD-UnderDialogue");
    expectTheHudHidden("under the dialogue before the fight");

    ReadDialogue();
    Ui.WaitFor("CombatHUD/AutoplayButton");
    // Tapped straight after the dialogue, when the HUD has just come back. Checking again a second
    // later shows that the choice is kept and not only taken for a moment.
    Ui.Tap("CombatHUD/AutoplayButton");
    EXPECT_TRUE(Director().IsAutoplayOn());
    Headless.RunFor(1);
    EXPECT_TRUE(Director().IsAutoplayOn()) << "it sticks";

    // Checked after every frame, so in the one that opens it.
    WaitUntil(IsOpen<DialoguePopup>, "the dialogue after the victory");
    expectTheHudHidden("as the dialogue after the victory opens");
}

TEST_F(DialogueTest, AChoiceInABattleChangesTheRoute) {
    StartCase(2);
    EngageTarget();
    WaitForPopup<DialoguePopup>();
    Next();
    Headless.RunFor(2);
    Picture("DialoguePopup");

    // Taps through the lines of the battle until choices are on the screen, and stops there since
    // the condition comes first.
    FightUntil([] { return bool(Scenes::FindComponent<NarrativeChoice>()); });
    EXPECT_EQ(Ui.OpacityOf("Choice"), 1.0f) << "a choice stands whole from the frame that shows it";
    // Continue must not skip a choice: after this tap both are still there to be counted.
    Next();
    Picture("DialoguePopup-Choice");
    const auto choices = Scenes::FindComponents<NarrativeChoice>();
    ASSERT_EQ(choices.Count(), 2);

    Ui.Tap(choices[1]);
    EXPECT_EQ(Case().Route, 2);
    // The chosen branch goes on in the same dialogue, and its first line is already on the screen.
    EXPECT_EQ(Ui.TextOf("DialogueText"), Texts().GetText("LOC_STORY_214_1"));
    FightUntil(IsOpen<MissionEndPopup>);
}

TEST_F(DialogueTest, ASearchShowsItsFinalItemLast) {
    StartCase(1);
    // The search of the first case belongs to its second mission, so one is won beforehand.
    WinMissions(1);
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([this] { return Ui.IsShown("CollectEvidenceText"); }, "the hint");
    EXPECT_EQ(Ui.OpacityOf("CollectEvidenceText"), 1.0f) << "the hint stands whole from the frame that shows it";
    Headless.RunFor(1);
    Picture("EvidenceGatheringPopup");
    const auto names = [] { return Exhibits().Select([](const auto& item) { return item->Owner().Name(); }); };
    // The final item is held back until both ordinary ones are found, so it is not among the
    // exhibits yet.
    ASSERT_THAT(names(), ElementsAre("Plate", "Key"));

    // Collected items drop out of Exhibits. Taking the second one first leaves "Plate" at index 0,
    // and "Ledger" takes that index once it is gone.
    Collect(*Exhibits()[1]);
    WaitForPopup<DialoguePopup>();
    Picture("DialoguePopup-Evidence");
    EXPECT_FALSE(Ui.IsShown("CollectEvidenceText"));
    ReadDialogue();
    ASSERT_THAT(names(), ElementsAre("Plate"));

    Collect(*Exhibits()[0]);
    ReadDialogue();
    ASSERT_THAT(names(), ElementsAre("Ledger"));

    Collect(*Exhibits()[0]);
    ReadDialogue();
    EXPECT_FALSE(IsOpen<EvidenceGatheringPopup>());
    WaitForPopup<MissionEndPopup>();
}

TEST_F(DialogueTest, ASearchWhoseOrdinaryItemsHaveNoPlaceShowsItsFinalItemAtOnce) {
    StartCase(1);
    WinMissions(1);
    for (const auto& row : Game().Content().Table<Model::EvidenceGatheringList>()) {
        // Item type 1 marks the final item. The others get a node that the arena does not have, so
        // they cannot be laid out and must not be waited for.
        if (row->EvidenceSceneId == "Cargo" && row->ItemType != 1) row->NodeID = 99;
    }
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    Headless.RunFor(1);
    ASSERT_EQ(Exhibits().Count(), 1);
    EXPECT_EQ(Exhibits()[0]->Owner().Name(), "Ledger");
    EXPECT_TRUE(Exhibits()[0]->Owner().IsActiveInHierarchy());
    Collect(*Exhibits()[0]);
    ReadDialogue();
    EXPECT_FALSE(IsOpen<EvidenceGatheringPopup>());
    WaitForPopup<MissionEndPopup>();
}

// Only a final item would end the search; one whose rows have none ends with the last of its items.
TEST_F(DialogueTest, ASearchWithoutAFinalItemEndsWhenItsItemsAreFound) {
    StartCase(1);
    WinMissions(1);
    for (const auto& row : Game().Content().Table<Model::EvidenceGatheringList>()) {
        // Makes "Ledger" an ordinary item like the other two, which is why three are expected at
        // once.
        if (row->EvidenceSceneId == "Cargo") row->ItemType = 0;
    }
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([] { return !Exhibits().empty(); });
    EXPECT_EQ(Exhibits().Count(), 3) << "all of them at once, none kept for last";
    // The list is read anew in each round, as every item found leaves it, and each is followed by
    // its dialogue.
    while (!Exhibits().empty()) {
        Collect(*Exhibits().front());
        ReadDialogue();
    }
    EXPECT_FALSE(IsOpen<EvidenceGatheringPopup>());
    WaitForPopup<MissionEndPopup>();
}

// The search is one popup for the whole session. One that ended at once, as its final item had no place, left its
// ordinary items behind in its battle; a search of a later battle waits for none of them.
TEST_F(DialogueTest, ASearchIsNotHeldUpByWhatAnEarlierSearchLeftBehind) {
    StartCase(1);
    WinMissions(1);
    const auto ledger = Game().Content().Table<Model::EvidenceGatheringList>().Find(
        [](const auto& row) { return row->EvidenceSceneId == "Cargo" && row->ItemType == 1; });
    ASSERT_TRUE(ledger);
    // Remembered so that the second search, in a later battle, gets its final item back.
    const int32_t node = ledger->NodeID;
    // Now only the final item lacks a place, so the search is over as soon as it begins, with the
    // two others still lying there.
    ledger->NodeID = 99;
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([] { return !IsOpen<EvidenceGatheringPopup>(); }, "the search to end at once");
    EXPECT_EQ(Exhibits().Count(), 2) << "the ordinary items stay in the arena";
    FightUntil(IsOpen<MissionEndPopup>);
    LeaveTheBattleUntil([] { return Popups().FindTopmostPopup().Is<CaseProgressionPopup>(); }, "the case's file");

    // The later battle is given the same search after its first wave, this time with a place for
    // each of its items.
    ledger->NodeID = node;
    SearchAfterTheFirstWave("Cargo");
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([] { return !Exhibits().empty(); });
    List<std::string> found;
    while (!Exhibits().empty()) {
        found.Add(Exhibits().front()->Owner().Name());
        Collect(*Exhibits().front());
        ReadDialogue();
    }
    // Each name once and the final item last. Items left from the earlier battle would show up
    // here as repeats, or keep "Ledger" from coming.
    EXPECT_THAT(found, ElementsAre("Plate", "Key", "Ledger"));
    EXPECT_FALSE(IsOpen<EvidenceGatheringPopup>());
    WaitForPopup<MissionEndPopup>();
}

TEST_F(DialogueTest, ASearchThatComesUnderANoticeKeptOpenBeginsWhenTheNoticeHasGone) {
    StartCase(1);
    WinMissions(1);
    EngageTarget();
    // The search falls due within this minute and has to wait. The next line shows that it was put
    // off and not dropped.
    FightUnderANoticeKeptOpen<EvidenceGatheringPopup>();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([] { return !Exhibits().empty(); });
    while (!Exhibits().empty()) {
        Collect(*Exhibits().front());
        ReadDialogue();
    }
    WaitForPopup<MissionEndPopup>();
}

// Pressed before the notice came, and released under it.
TEST_F(DialogueTest, AnItemCollectedUnderANoticeKeptOpenIsShownWhenTheNoticeHasGone) {
    StartCase(1);
    WinMissions(1);
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    WaitUntil([] { return !Exhibits().empty(); });
    const SpecialEvidenceItem& item = *Exhibits().front();
    // Aims at the middle of the collider, turned from the item's own space into the world's and
    // then into a point on the screen.
    const Vec3 middle = item.Owner().TransformPoint(item.GetComponent<Collider>()->Center);
    Ui.PressAt(MainCamera::Instance()->Camera->WorldToScreen(middle));
    ShowNoticeKeptOpen();
    WaitForPopup<NotificationPopup>();
    Ui.Release();
    // The release has collected the item, but its dialogue cannot open under the notice. Five
    // seconds show that it really waits.
    Headless.RunFor(5);
    EXPECT_FALSE(IsOpen<DialoguePopup>());
    DismissNotice();
    // The delayed dialogue is read here before any other item is touched, since the search goes on
    // only after it.
    ReadDialogue();
    while (!Exhibits().empty()) {
        Collect(*Exhibits().front());
        ReadDialogue();
    }
    WaitForPopup<MissionEndPopup>();
}

// The dialogue after the victory, due while such a notice is on top, as a search is.
TEST_F(DialogueTest, ADialogueThatComesUnderANoticeKeptOpenPlaysWhenTheNoticeHasGone) {
    StartCase(1);
    EngageTarget();
    FightUnderANoticeKeptOpen<DialoguePopup>();
    // The dialogue before the fight was read before the notice came, so this one is the dialogue
    // after the victory.
    FightUntil(IsOpen<DialoguePopup>);
    ReadDialogue();
    FightUntil(IsOpen<MissionEndPopup>);
}

TEST_F(DialogueTest, ABattleGoesOnAfterASearchWithNothingToFind) {
    StartCase(1);
    // No items belong to this id, so the search opens, finds nothing to lay out and has to end by
    // itself.
    SearchAfterTheFirstWave("Nothing");
    EngageTarget();
    FightUntil(IsOpen<EvidenceGatheringPopup>);
    ReadDialogue();
    EXPECT_FALSE(IsOpen<EvidenceGatheringPopup>());

    // An actor's bars come back when the fight is on again. The battle must not be over at that
    // point, since only its first wave was won.
    FightUntil([] { return Director().Actors().front()->UI->Owner().IsActiveInHierarchy(); });
    EXPECT_FALSE(IsOpen<MissionEndPopup>());
    FightUntil(IsOpen<MissionEndPopup>);
}

// Only the verdict's moment after the last battle of a case leads to the verdict; without it the player goes back.
TEST_F(DialogueTest, TheLastBattleOfACaseWhoseLastWaveNamesNoVerdictLeadsBackToTheStreet) {
    StartCase(1);
    WinMissions(2);
    // Cleared in each wave of the last mission, so no wave is left to lead to a verdict.
    for (const auto& wave : Case().GetCurrentMission(Game().Content())) wave->MomentIDPost = "";
    EngageTarget();
    FightUntil(IsOpen<MissionEndPopup>);
    LeaveTheBattleUntil([] { return Popups().FindTopmostPopup().Is<StreetHUD>(); }, "the street");
    // The case still closes with the won battle; only the verdict stays unselected.
    EXPECT_TRUE(Case().CaseClosed);
    EXPECT_FALSE(Case().VerdictSelected);
    EXPECT_FALSE(Scenes::IsLoaded("VerdictScene"));
}

/// When the window shrinks, as a player drags its corner: in the first case's first battle, which a dialogue opens and
/// another ends, or on its victory screen, before the next battle opens with a third. The dialogue is kept closed
/// between them.
enum class Resized {
    WhileTheArenaLoads,
    AsTheFirstDialogueComesIn,
    MidBattle,
    AsTheLastDialogueComesIn,
    OnTheVictoryScreen
};
// These names serve twice: in the names of the test's instances and in those of the pictures.
ENUM_NAMES(Resized, WhileTheArenaLoads, AsTheFirstDialogueComesIn, MidBattle, AsTheLastDialogueComesIn,
           OnTheVictoryScreen);

struct ResizeCase {
    Resized When;
    /// The dialogue that opens next, or is coming in, counted from the first battle's first.
    int Dialogue;
    // The narrative of that same dialogue, opened again at the end for comparison; it has to match
    // the dialogue's number above.
    int32_t NarrativeId;
};

class DialogueAfterAResizeTest : public DialogueTest, public testing::WithParamInterface<ResizeCase> {
protected:
    static constexpr glm::ivec2 c_before{1600, 900}, c_after{1000, 600};

    // Sets the larger size before the test's body begins, so everything up to the chosen moment is
    // laid out for it.
    DialogueAfterAResizeTest() { Screen::SetSize(c_before); }

    // Runs for each frame of every wait, so the moment is looked for throughout play. The window
    // shrinks only once, as the size no longer equals c_before afterwards, and it does so before
    // the frame is run.
    void RunFrameWhileWaiting() override {
        if (Screen::Size() == c_before && IsTheMoment()) Screen::SetSize(c_after);
        DialogueTest::RunFrameWhileWaiting();
    }

    bool IsTheMoment() const {
        // Frames since a popup of whatever kind last opened. Three of the cases below compare it
        // exactly, so a frame that passed without this check could miss its moment.
        const int64_t sinceOpened = Time::FrameCount() - _openedInFrame;
        switch (GetParam().When) {
            // True from the start of the engagement until the arena's visualization exists.
            case Resized::WhileTheArenaLoads: return _engaging && !Combat::CombatVisualization::Instance();
            case Resized::AsTheFirstDialogueComesIn: return _dialogues == 1 && sinceOpened == 3;
            // Between the two dialogues of the first battle, with none on the screen and the wave
            // counter at 1.
            case Resized::MidBattle: return _dialogues == 1 && !IsOpen<DialoguePopup>() && Battle().CurrentWave == 1;
            case Resized::AsTheLastDialogueComesIn: return _dialogues == 2 && sinceOpened == 3;
            case Resized::OnTheVictoryScreen: return _lastOpened == "MissionEndPopup" && sinceOpened == 10;
        }
        return false;
    }

    /// Plays on as the screens ask, and lets that dialogue come in.
    void PlayUntilDialogue(int count) {
        int frame = 0;
        WaitUntil([&] {
            // Asked before acting, so the dialogue that was counted is not tapped away.
            if (_dialogues == count && IsOpen<DialoguePopup>()) return true;
            // Acts only in every ninth frame, which leaves the frames between for a popup to come
            // in and for the moment to be met.
            if (++frame % 9 == 0) DoWhatTheScreenAsks();
            return false;
        });
        // Goes on through the same hook, so a window that shrinks three frames after the dialogue
        // opens still does so here, and the layout has time to settle.
        for (int i = 0; i < 40; ++i) RunFrameWhileWaiting();
    }

    // All the rectangles in one string, so a single comparison covers them and a failure prints
    // both layouts side by side.
    std::string Rectangles() const {
        std::string all;
        for (const char* part : {"Canvas", "Back", "DialogueBars", "Continue", "Container", "DialogueText"}) {
            const Rect rect = Ui.Find(Format("DialoguePopup/{0}", part))->ScreenRect();
            all += Format("{0} {1} {2} {3} {4}; ", part, rect.X, rect.Y, rect.Width, rect.Height);
        }
        return all;
    }

    bool _engaging = false;
    int _dialogues = 0;
    std::string _lastOpened;
    // Set for each popup that opens, not only for dialogues, as the victory screen's moment is
    // counted from it too.
    int64_t _openedInFrame = 0;
};

TEST_P(DialogueAfterAResizeTest, IsLaidOutAsInAFreshWindowOfTheNewSize) {
    StartCase(1);
    // Added before the battle is entered, so the first dialogue is already counted.
    Popups().PopupOpened.Add([this](const Handle<PopupBase>& popup) {
        _lastOpened = popup->Owner().Name();
        _openedInFrame = Time::FrameCount();
        if (popup.Is<DialoguePopup>()) ++_dialogues;
    });
    // Set only now because the street has no arena either: without this flag the first moment
    // would come before the battle was asked for.
    _engaging = true;
    EngageTarget();
    PlayUntilDialogue(GetParam().Dialogue);
    // Were the moment missed, both layouts would be those of the old size and the comparison would
    // prove nothing.
    ASSERT_EQ(Screen::Size(), c_after) << "the moment came";
    // Read before the popups are destroyed, as both come from the dialogue that lived through the
    // change of size.
    const std::string seen = Rectangles(), text = Ui.TextOf("DialogueText");
    Picture(Format("Resized-{0}", EnumName(GetParam().When)));

    // The same line in a dialogue made anew in the window of the new size, as a fresh window would show it.
    Popups().DestroyPopups();
    // Lets the destroyed popups go before a new one is made, so no old layout is measured again.
    Headless.RunFrames(2);
    Open<DialoguePopup>([](DialoguePopup& popup) { popup.Init(GetParam().NarrativeId, {}); });
    Headless.RunFor(1);
    // Rectangles of two different lines could not be compared, since the text's length may change
    // them.
    ASSERT_EQ(Ui.TextOf("DialogueText"), text);
    EXPECT_EQ(seen, Rectangles());
}

// The first two moments look at the dialogue before the first battle (111), the next two at the
// one that ends it (112), and the victory screen at the third, which opens the next battle (121).
INSTANTIATE_TEST_SUITE_P(Moments, DialogueAfterAResizeTest,
                         testing::Values(ResizeCase{Resized::WhileTheArenaLoads, 1, 111},
                                         ResizeCase{Resized::AsTheFirstDialogueComesIn, 1, 111},
                                         ResizeCase{Resized::MidBattle, 2, 112},
                                         ResizeCase{Resized::AsTheLastDialogueComesIn, 2, 112},
                                         ResizeCase{Resized::OnTheVictoryScreen, 3, 121}),
                         [](const auto& info) { return std::string(EnumName(info.param.When)); });

}  // namespace
}  // namespace Velmora
