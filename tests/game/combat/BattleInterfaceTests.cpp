/*
 * Plays battles through their screens, with taps, holds and drags, and checks what the HUD, the
 * pause menu and the result popup show against the battle's model and director. The fixture starts
 * the game, and each test then begins either a plain matchup or a street battle whose mission pays
 * a reward. Time moves only as the tests run frames or wait, so a popup or a choice has to be
 * awaited before it is tapped. Tests that need a finished battle let autoplay win it or forfeit it
 * through the menu.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/hud/CombatSettingsPopup.h"
#include "game/combat/hud/CombatUISkillButton.h"
#include "game/combat/hud/CombatUISkillButtons.h"
#include "game/combat/hud/RaidHealthBars.h"
#include "game/combat/numbers/CombatUnitDamageEffect.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/combat/results/MissionEndRaidPanel.h"
#include "game/location/street/LocationController.h"
#include "game/ux/Localization.h"
#include "game/ux/effects/ValueBar.h"
#include "game/ux/hud/HUDReusedComponentsPopup.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/stats/Damage.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "support/engine/Pictures.h"
#include "support/game/BattleScreenTest.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using UX::Popup::CombatHUD;
using UX::Popup::CombatSettingsPopup;

// SetUp starts only the game. The battle is left to each test, because some change the inventory
// or the matchup before it begins.
class BattleInterfaceTest : public Testing::BattleScreenTest {
protected:
    void SetUp() override { StartPastTutorial(); }

    // The further second lets the HUD come to rest after the choice is offered, so that button
    // positions read by a test still hold when it presses them.
    void BeginAndWait(const Testing::Matchup& matchup) {
        Begin(matchup);
        WaitForChoice();
        Headless.RunFor(1);
    }

    // Takes the first three characters of the inventory as the team, so at least three must be
    // owned, and result slot 2 belongs to Inventory[1]. It returns as soon as a choice is offered,
    // without the extra second of BeginAndWait; a test that needs a still screen runs that time
    // itself.
    void BeginStreetBattle() {
        const auto clues = Root().SoloClueModelDynamic;
        const auto mission = clues->GetMissionSetByLocationId("Quay", Game().Pipeline->Time())->NextMission;
        List<int64_t> team;
        for (int i = 0; i < 3; ++i) team.Add(Root().CharacterInventoryDynamic->Inventory[i]->RefId);
        Game().Execute<Model::BeginCombatCommand>(Game().VelmoraModel, team, mission, Root().CharacterInventoryDynamic,
                                                  clues, Root().Cashier, "Arena_Docks", "0023_Character_ContessaVey",
                                                  20, 5);
        // The command sets up the battle in the model; the arena is entered as a step of its own,
        // and only then can a choice come up.
        EnterArena();
        WaitForChoice();
    }

    // Needs the HUD's pause button within reach. It returns right after the answer is tapped, so
    // the caller waits for the result popup, or first watches how it comes in.
    void Forfeit() {
        Ui.Tap("CombatHUD/PauseButton");
        WaitForPopup<CombatSettingsPopup>();
        Ui.Tap("CombatSettingsPopup/Forfeit");
        WaitForPopup<ConfirmationPopup>();
        Ui.Tap("ConfirmationPopup/Yes");
    }

    // The HUD has to be in the popup cache already, so this is for use after a battle has opened
    // it.
    static CombatHUD& Hud() { return *Popups().GetFromCache<CombatHUD>(); }
};

TEST_F(BattleInterfaceTest, SkillsAreSelectedExplainedAndConfirmedByPointer) {
    BeginAndWait(FullField());
    EXPECT_FALSE(Ui.IsShown("CombatHUD/Wave"));
    // Both callbacks write to one list, so the order of selecting and confirming is checked as
    // well as the number of calls. Indices count from 0: Skill1 reports 0.
    List<std::string> events;
    const auto row = Ui.Get<CombatUISkillButtons>("CombatHUD/SkillButtons");
    row->OnSelectSkill.Add([&](int index, auto) { events.Add(Format("select {0}", index)); });
    row->OnConfirmSkill.Add([&](int index, auto) { events.Add(Format("confirm {0}", index)); });
    const auto middleOf = [&](const char* button) { return Ui.Find(button)->ScreenRect().Center(); };

    // The third skill costs more than a fighter starts with.
    Ui.PressAt(middleOf("Skill3"));
    // Holding long enough opens the box even for a skill that cannot be paid for, but such a skill
    // reports no selection, so the list is still empty.
    Headless.RunFor(0.8);
    EXPECT_TRUE(Ui.IsShown("SkillPopup"));
    Picture("CombatHUD");
    EXPECT_THAT(events, ElementsAre());
    // The box follows the finger to another button without a new press, and the lift closes it.
    // The lift selects Skill1 but does not confirm it, as the press began elsewhere.
    Ui.MoveTo(middleOf("Skill1"));
    EXPECT_EQ(Ui.TextOf("SkillPopup/Title"), Ui.TextOf("Skill1/ActiveNameText"));
    Ui.Release();
    EXPECT_FALSE(Ui.IsShown("SkillPopup"));
    // The exchange hands over the events so far and leaves the list empty, so each expectation
    // covers one gesture only.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("select 0"));

    Ui.PressAt(middleOf("Skill1"));
    Ui.MoveTo(middleOf("Skill2"));
    Ui.Release();
    EXPECT_EQ(std::exchange(events, {}).back(), "select 1");
    // Skill2 is the selected skill as this press begins, so the tap only moves the selection to
    // Skill1. The next tap finds Skill1 already selected and confirms it, which is what plays the
    // turn.
    Ui.TapAt(middleOf("Skill1"));
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("select 0", "select 0"));
    EXPECT_EQ(Battle().TurnCount, 0);

    Ui.TapAt(middleOf("Skill1"));
    EXPECT_THAT(events, ElementsAre("select 0", "confirm 0"));
    WaitUntil([] { return Battle().TurnCount == 1; });
    WaitUntil([&] { return Ui.IsShown("DamageNumber/Motion"); });
    Headless.RunFor(0.2);
    Picture("DamageNumber");
    // Once the skill is used, its row is gone until the next choice.
    EXPECT_FALSE(Ui.IsShown("Skill1"));
    // The wait above has made sure that a damage number exists. It is played again by hand with
    // direct damage beside the physical, a mix that the attack itself need not produce.
    const auto number = Engine::Scenes::FindComponents<CombatUnitDamageEffect>().front();
    number->Play(number->Owner().Position(), 0, {.Physical = 20, .Direct = 6});
    Picture("DamageNumber-Burn");
}

TEST_F(BattleInterfaceTest, EachSkillShowsItsCostAndComingBackToTheSelectedOneWithinAPressConfirmsIt) {
    BeginAndWait(FullField());
    const auto row = Ui.Get<CombatUISkillButtons>("CombatHUD/SkillButtons");
    EXPECT_THAT(row->Buttons().Select(
                    [&](const auto& button) { return Ui.TextOf(button->Owner().FindDescendant("EnergyCostText")); }),
                ElementsAre("0", "2", "3"));
    EXPECT_TRUE(Ui.IsShown("Skill1/Energy")) << "a free skill shows its cost too";

    List<std::string> events;
    row->OnSelectSkill.Add([&](int index, auto) { events.Add(Format("select {0}", index)); });
    row->OnConfirmSkill.Add([&](int index, auto) { events.Add(Format("confirm {0}", index)); });
    const Vec2 first = Ui.Find("Skill1")->ScreenRect().Center();
    // A point 400 to the left of the button's middle, at the same height and off the buttons.
    const Vec2 away = first - Vec2(400, 0);
    // Both gestures depend on Skill1 being selected before the press. Without that, a missing
    // confirmation would prove nothing about coming back over the button.
    ASSERT_EQ(Director().CurrentSkill(), Director().CurrentAttacker()->AvailableSkills[0]);

    // Over a button on the way, the press selects and no longer confirms.
    Ui.PressAt(first);
    Ui.MoveTo(away, 4);
    Ui.MoveTo(first, 4);
    Ui.Release();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("select 0", "select 0", "select 0"));

    // Off the buttons it keeps what it began with: the finger that lifts on the selected skill confirms it.
    Ui.PressAt(first);
    Ui.MoveTo(away, 4);
    // The lift is fed straight to the input at the button's middle, with no move before it, so the
    // press never passes over the button on its way back. A MoveTo here would repeat the first
    // gesture, which only selects. The frame after it lets the event be handled.
    Input::Feed(MouseButtonEvent{first, MouseButton::Left, false});
    Headless.RunFrame();
    EXPECT_THAT(events, ElementsAre("select 0", "confirm 0"));
    WaitUntil([] { return Battle().TurnCount == 1; });
}

TEST_F(BattleInterfaceTest, APressThatBeginsBetweenTwoSkillsAndLiftsOnOneOnlySelectsIt) {
    BeginAndWait(FullField());
    const auto row = Ui.Get<CombatUISkillButtons>("CombatHUD/SkillButtons");
    const Rect first = Ui.Find("Skill1")->ScreenRect();
    const Rect second = Ui.Find("Skill2")->ScreenRect();
    // Skill2 is selected first, so that a lift on Skill1 has something to change and a
    // confirmation of Skill1 would clearly be wrong.
    Ui.TapAt(second.Center());
    ASSERT_EQ(Director().CurrentSkill(), Director().CurrentAttacker()->AvailableSkills[1]);

    List<std::string> events;
    row->OnSelectSkill.Add([&](int index, auto) { events.Add(Format("select {0}", index)); });
    row->OnConfirmSkill.Add([&](int index, auto) { events.Add(Format("confirm {0}", index)); });
    // The middle of the gap: with Skill1 ending at 300 and Skill2 beginning at 320, the press
    // lands at 310, on neither. The move then goes to 299, one unit inside Skill1's right edge.
    const float betweenThem = (first.Max().x + second.Min().x) / 2;
    Ui.PressAt({betweenThem, first.Center().y});
    Ui.MoveTo({first.Max().x - 1, first.Center().y});
    Ui.Release();
    EXPECT_THAT(events, ElementsAre("select 0")) << "the first skill was never chosen, and is not used";
    // A second is enough for a wrongly confirmed skill to begin its turn, so the count is read
    // after it and not at once.
    Headless.RunFor(1);
    EXPECT_EQ(Battle().TurnCount, 0);
}

// As when the row shown ahead of a unit's turn is shown again as the turn comes, under the finger that holds its
// selected skill: the lift still confirms what was selected as the press began.
TEST_F(BattleInterfaceTest, ATapOnTheSelectedSkillConfirmsItAlsoWhenTheRowIsShownAgainDuringThePress) {
    BeginAndWait(FullField());
    const auto row = Ui.Get<CombatUISkillButtons>("CombatHUD/SkillButtons");
    List<std::string> events;
    row->OnSelectSkill.Add([&](int index, auto) { events.Add(Format("select {0}", index)); });
    row->OnConfirmSkill.Add([&](int index, auto) { events.Add(Format("confirm {0}", index)); });
    ASSERT_EQ(Director().CurrentSkill(), Director().CurrentAttacker()->AvailableSkills[0]);

    Ui.PressAt(Ui.Find("Skill1")->ScreenRect().Center());
    // Shows the row anew for the same attacker and the same skill while the finger is down. The
    // list below has only one selection, so showing the row does not report one of its own.
    Hud().EnableAttackSelection(Director().CurrentAttacker(), nullptr, Director().CurrentSkill(),
                                [](const auto&...) { return true; });
    Ui.Release();
    EXPECT_THAT(events, ElementsAre("select 0", "confirm 0"));
    WaitUntil([] { return Battle().TurnCount == 1; });
}

// The copy of the kept scenery holds a whole scene of memory, and is held only while the battle is what is shown.
TEST_F(BattleInterfaceTest, KeepsItsSceneryOnlyWhileNothingIsOverItsHud) {
    BeginStreetBattle();
    Headless.RunFor(1);
    // Runs and pictures three frames before reading the count, so that the number tells of the
    // state that has settled and not of the frame in which a popup came or went.
    const auto kept = [this] {
        for (int frame = 0; frame < 3; ++frame) {
            Headless.RunFrame();
            Testing::TakePicture();
        }
        return Graphics::LastFrame().KeptDrawCalls;
    };
    EXPECT_GT(kept(), 0) << "the arena under its HUD, at the choice";
    Ui.Tap("CombatHUD/PauseButton");
    WaitForPopup<CombatSettingsPopup>();
    EXPECT_EQ(kept(), 0) << "the pause menu over the battle";
    Ui.Tap("CombatSettingsPopup/Continue");
    EXPECT_GT(kept(), 0) << "the arena under its HUD again";

    // Autoplay brings the battle to its end without further taps; the second after the popup opens
    // lets it come in fully before the count is taken.
    Director().ToggleAutoplay(true);
    WaitForPopup<MissionEndPopup>();
    Headless.RunFor(1);
    EXPECT_EQ(kept(), 0) << "the mission's end over the battle";
}

TEST_F(BattleInterfaceTest, TheSkillBoxIsAsHighAsAuthoredAndAFurtherLinesSpacingForEachLineOfDescription) {
    BeginAndWait(FullField());
    const auto box = Ui.Find("CombatHUD/SkillPopup");
    const auto description = Ui.Get<Engine::Label>("SkillPopup/Text");
    // A line of the description, at its font size of 26, adds 30.
    const auto expectHeight = [&](const std::string& shown) {
        // One line gives 134 and three lines give 134 + 2 * 30 = 194. The height is compared with
        // the lines that the label really has, so the check holds whatever the descriptions say.
        EXPECT_NEAR(box->Size().y, 134 + float(description->LineCount() - 1) * 30, 0.01) << shown;
    };
    int mostLines = 0;
    for (const char* skill : {"Skill1", "Skill2", "Skill3"}) {
        Ui.PressAt(Ui.Find(skill)->ScreenRect().Center());
        Headless.RunFor(0.8);
        ASSERT_TRUE(Ui.IsShown(box->Owner())) << skill;
        expectHeight(skill);
        mostLines = std::max(mostLines, description->LineCount());
        Ui.Release();
    }
    // If every description fitted on one line, the part added for each further line would be zero
    // throughout and would go untested.
    EXPECT_GT(mostLines, 1);

    // Reused, it shrinks again.
    const auto popup = box->GetComponent<CombatUISkillPopup>();
    for (const char* text : {"Strikes.",
                             "Strikes the target, and strikes it again, and once more, and then once more "
                             "for luck, and then once more in case the luck ran out, and then it rests."}) {
        popup->SetSkillDetails("Bash", text);
        expectHeight(text);
    }
    // The long text has to outgrow every real description. Going back to one line after it then
    // shows that the box does not keep its greatest height.
    EXPECT_GT(description->LineCount(), mostLines);
    popup->SetSkillDetails("Bash", "Strikes.");
    EXPECT_NEAR(box->Size().y, 134, 0.01);
}

TEST_F(BattleInterfaceTest, AHeldUnitShowsItsCardAndATappedOneBecomesTheTarget) {
    Testing::Matchup matchup = FullField();
    // A second, equal wave brings up the wave counter, which a battle of one wave hides, and keeps
    // the battle going beyond the first wave while autoplay runs.
    matchup.Waves.Add(matchup.Waves[0]);
    BeginAndWait(matchup);
    EXPECT_EQ(Ui.TextOf("CombatHUD/Wave"), "Wave 1 of 2");
    // Gives null while no living unit carries a status effect, which is what the wait below tests
    // for. Autoplay is left to bring such an effect about.
    const auto affected = [] {
        return Director().Actors().Find(
            [](const Shared<Actor>& actor) { return actor->IsAlive() && actor->UI->HasActiveStatusEffects(); });
    };
    Ui.Tap("CombatHUD/AutoplayButton");
    EXPECT_TRUE(Ui.IsShown("CombatHUD/AutoplayHighlight"));
    // The label comes in two forms, with and without a value. The first wait takes whichever comes
    // first, the second waits for one that shows a value.
    WaitUntil([&] { return Ui.IsShown("StatLabel/Motion"); });
    Headless.RunFor(0.3);
    Picture("StatLabel");
    WaitUntil([&] { return Ui.IsShown("StatLabel/Motion/ValueText"); });
    Headless.RunFor(0.3);
    Picture("StatLabel-Value");
    WaitUntil([&] { return bool(affected()); });
    // Autoplay is turned off and a choice awaited before any unit is touched, since which units
    // may be chosen depends on the skill in hand.
    Ui.Tap("CombatHUD/AutoplayButton");
    WaitForChoice();
    Headless.RunFor(1.5);
    // Only a unit that may be chosen takes a tap; any unit may be held.
    for (const Shared<Actor>& actor : Director().Actors()) {
        const auto select = actor->UI->Owner().FindDescendant("Select")->GetComponent<Engine::Control>();
        EXPECT_EQ(select->Interactable(), actor->UI->IsSelectionActive());
    }
    // Without at least one unit that may not be chosen, the loop above would have checked only the
    // units that take taps.
    ASSERT_TRUE(Director().Actors().Any([](const Shared<Actor>& actor) { return !actor->UI->IsSelectionActive(); }));

    // Remembered before the hold, to show afterwards that looking at a unit's card leaves the
    // target as it was.
    const Shared<Actor> target = Director().CurrentSelectedTarget();
    const Handle<SceneObject> held = affected()->UI->Owner().FindDescendant("Body");
    Ui.Hold(held, 0.7);
    EXPECT_TRUE(Ui.IsShown("CharacterInfo/StatusRow"));
    // The card opens from the middle of the unit towards the middle of the screen.
    const Rect card = Ui.Find("CharacterInfo/Card")->ScreenRect();
    const Vec2 middle = Ui.Find(held)->ScreenRect().Center();
    // Picks the card's corner on the unit's side, on each axis by itself. For a unit at x 200 and
    // a card from 200 to 600, the centre is 400, so the left edge is taken; a unit at 600 would
    // get the right one.
    const Vec2 corner{middle.x < card.Center().x ? card.Min().x : card.Max().x,
                      middle.y < card.Center().y ? card.Min().y : card.Max().y};
    EXPECT_LT(glm::distance(corner, middle), 2) << "the card's corner is off the unit's middle";
    EXPECT_EQ(Director().CurrentSelectedTarget(), target);
    Picture("CombatUICharacterInfoPopup");
    Ui.Tap("CombatHUD/CharacterInfo");
    EXPECT_FALSE(Ui.IsShown("CharacterInfo/Card"));

    // Has to be a different unit that may be chosen, or the tap could not be seen to move the
    // target.
    const Shared<Actor> other = Director().Actors().Find(
        [&](const Shared<Actor>& actor) { return actor != target && actor->UI->IsSelectionActive(); });
    Ui.Tap(other->UI->Owner().FindDescendant("Body"));
    EXPECT_EQ(Director().CurrentSelectedTarget(), other);
    Picture("UnitOverlay");
}

TEST_F(BattleInterfaceTest, AReopenedHudShowsAutoplayAsItIsAndItsLockSwallowsTaps) {
    BeginAndWait(FullField());
    // The HUD takes in autoplay, the player's level and the battle type as it opens, so every
    // change made below is followed by a reopening before anything is checked.
    const auto reopen = [this] {
        Popups().Close<CombatHUD>();
        Open<CombatHUD>();
    };
    // The label is white while autoplay is off, and takes the highlight's colour, as the frame does, while it is on.
    const auto labelColour = [this] { return Ui.Get<Label>("CombatHUD/AutoplayButtonText")->GetColor().ToVec4(); };
    EXPECT_EQ(labelColour(), Color::White.ToVec4());
    // The colour is read from the HUD's own field by its name, so the test follows the authored
    // value; renaming the field breaks this lookup. It must differ from white, or the label could
    // not tell on from off.
    Color highlight;
    TypeOf<CombatHUD>().FindMember("_autoplayHighlightColor")->Read(&Hud(), &highlight);
    ASSERT_NE(highlight.ToVec4(), Color::White.ToVec4());
    Ui.Tap("CombatHUD/AutoplayButton");
    const auto lit = labelColour();
    EXPECT_EQ(lit, highlight.ToVec4());
    Picture("CombatHUD-Autoplay");
    reopen();
    EXPECT_TRUE(Ui.IsShown("CombatHUD/AutoplayHighlight"));
    EXPECT_EQ(labelColour(), lit);
    Ui.Tap("CombatHUD/AutoplayButton");
    EXPECT_EQ(labelColour(), Color::White.ToVec4());
    WaitForChoice();

    // Autoplay opens at level 1, as the lock's text says, so level 0 is just below it.
    Root().Player->Level = 0;
    reopen();
    EXPECT_EQ(Ui.TextOf("CombatHUD/AutoplayUnlockedAt"), "1");
    Ui.Tap("CombatHUD/AutoplayLockedContainer");
    EXPECT_FALSE(Ui.IsShown("CombatHUD/AutoplayHighlight")) << "the lock takes the tap, and the button stays off";
    EXPECT_FALSE(Director().IsAutoplayOn());
    EXPECT_TRUE(Ui.IsShown("Skill1"));
    Picture("CombatHUD-Locked");

    // A raid is locked at every level; below the level, its lock still says which one opens autoplay.
    const auto type = Battle().CurrentBattleType;
    // The root and the battle each hold the type, so both are changed here and both are put back
    // at the end.
    Root().CurrentBattleType = Battle().CurrentBattleType = Model::VelmoraModel::CombatMissionType::HVTMission;
    reopen();
    EXPECT_TRUE(Ui.IsShown("CombatHUD/AutoplayLockedContainer"));
    EXPECT_TRUE(Ui.IsShown("CombatHUD/AutoplayUnlockedAt"));
    EXPECT_EQ(Ui.TextOf("CombatHUD/AutoplayUnlockedAt"), "1");
    // At level 1 the level no longer locks autoplay. The lock that remains is the raid's, and it
    // names no level.
    Root().Player->Level = 1;
    reopen();
    EXPECT_TRUE(Ui.IsShown("CombatHUD/AutoplayLockedContainer"));
    EXPECT_FALSE(Ui.IsShown("CombatHUD/AutoplayUnlockedAt"));
    Root().CurrentBattleType = Battle().CurrentBattleType = type;
}

TEST_F(BattleInterfaceTest, ThePauseMenuStandsStillAsItComesAndGoes) {
    BeginStreetBattle();
    Ui.Tap("CombatHUD/PauseButton");
    ExpectWholeOnceShown("CombatSettingsPopup");
    ExpectGoneOnceClosed("CombatSettingsPopup");
    // The menu is opened and closed a second time, so anything that the first closing left behind
    // would show.
    Ui.Tap("CombatHUD/PauseButton");
    ExpectWholeOnceShown("CombatSettingsPopup", "Continue");
    ExpectGoneOnceClosed("CombatSettingsPopup", "Continue");
}

TEST_F(BattleInterfaceTest, ThePauseMenuStopsTheClockAndAForfeitEndsInATip) {
    BeginStreetBattle();
    // A Schemer left at home, where the team has none, is the first thing that the tip speaks of.
    GiveCharacter("0015_Character_MagistrateOkoro");
    Ui.Tap("CombatHUD/PauseButton");
    WaitForPopup<CombatSettingsPopup>();
    // The menu stops game time altogether, and Continue has to bring the scale back to 1.
    EXPECT_EQ(Time::Scale(), 0);
    Ui.Tap("CombatSettingsPopup/MusicToggle");
    // The default is 1, so reading 0 proves that the toggle has stored a value.
    EXPECT_EQ(Preferences::GetInt("game_music", 1), 0);
    Picture("CombatSettingsPopup");
    Ui.Tap("CombatSettingsPopup/Continue");
    EXPECT_EQ(Time::Scale(), 1);

    Forfeit();
    // Comes before the wait for the popup, so that the banner is watched from its first appearance
    // and not once everything has settled.
    ExpectStillOnceShown("MissionEndPopup/DefeatRoot/Banner");
    WaitForPopup<MissionEndPopup>();
    EXPECT_TRUE(Ui.IsShown("MissionEndPopup/Tip"));
    EXPECT_EQ(Ui.TextOf("MissionEndPopup/OnDefeatTip"), Texts().GetDefeatTip("USE_CASTER"));
    EXPECT_FALSE(Ui.IsShown("MissionEndPopup/RewardItem"));
    Headless.RunFor(1);
    EXPECT_EQ(
        Ui.Find("MissionEndPopup/Slot1")->GetComponentInChildren<CharacterAnimation>()->Animator->CurrentState().Name,
        "Victory");
    Picture("MissionEndPopup-Defeat");

    // Not every case ends in a verdict; and the next battle starts with a clean HUD.
    Root().CaseContainerDynamic->GetCurrentCase()->CaseClosed = true;
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil([] { return bool(LocationController::Instance()); });
    WaitUntilLanded();
    Begin(FullField());
    WaitForPopup<CombatHUD>();
    // Checked as soon as the HUD is open and before a choice is awaited, because at the choice the
    // row is rightly shown.
    EXPECT_FALSE(Ui.IsShown("Skill1"));
}

// A tutorial battle cannot be forfeited, and a refused command would end the session: the press is refused in place
// of the question.
TEST_F(BattleInterfaceTest, AForfeitThatTheRulesRefuseIsRefusedAtThePress) {
    BeginStreetBattle();
    const auto type = Battle().CurrentBattleType;
    // Only the root's type is changed, and that is enough for the forfeit to be refused. It is put
    // back before the test ends.
    Root().CurrentBattleType = Model::VelmoraModel::CombatMissionType::FTUEBattle;
    Ui.Tap("CombatHUD/PauseButton");
    WaitForPopup<CombatSettingsPopup>();
    Ui.Tap("CombatSettingsPopup/Forfeit");
    WaitForPopup<NotificationPopup>();
    EXPECT_FALSE(IsOpen<ConfirmationPopup>());
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Dialog/Title"), Texts().GetText("LOC_ERROR_NO_FORFEIT_TITLE"));
    Ui.Tap("NotificationPopup/Ok");
    Root().CurrentBattleType = type;
    // The refusal has to leave no trace in the battle: no forfeit may be among its recorded
    // actions.
    EXPECT_FALSE(Battle().TurnActions.Any([](const auto& step) { return step.Type == Model::ActionType::Forfeit; }));
}

TEST_F(BattleInterfaceTest, AVictoryCannotBeForfeitedAndPaysOnceOnTheWayBackToTheStreet) {
    auto& progression = *Root().CharacterInventoryDynamic->Inventory[1]->Progression;
    // One point short of the next level, such as 99 of 100, so whatever the victory pays lifts
    // this character a level. It is Inventory[1], which is shown in Slot2.
    progression.CurrentLevelXP = progression.XpRequiredForLevel(Game().Content()) - 1;
    BeginStreetBattle();
    Director().ToggleAutoplay(true);
    // Waits for the victory itself and not for the result popup, because the pause button must
    // still be in reach for the forfeit that follows.
    WaitUntil([] { return Battle().Victory; });
    Forfeit();
    EXPECT_TRUE(Battle().Victory);
    WaitForPopup<MissionEndPopup>();
    int levelsGained = 0;
    // Has to be hooked up before the bar runs full. A refill missed here would leave the count at
    // 0, and the wait below would not be met.
    Ui.Get<ValueBar>("Slot2/XpBar")->OnBarRefill.Add([&](ValueBar&) { ++levelsGained; });
    WaitUntil([&] { return levelsGained == 1; });
    Headless.RunFor(0.4);
    // Its bars fill and its figures cheer, but its banner and the glory behind it stand still.
    for (const auto& player : Popups().GetFromCache<MissionEndPopup>()->Owner().GetComponentsInChildren<ClipPlayer>())
        EXPECT_FALSE(player->IsPlaying()) << player->Owner().Name();
    Picture("MissionEndPopup");
    Screen::SetSize({1024, 768});
    Headless.RunFrames(2);
    Picture("MissionEndPopup-4x3");
    EXPECT_TRUE(Ui.IsShown("Slot1/XpBarHolder"));
    // The team's own three fill the first slots and the loan is the fourth, so the fifth stays
    // empty.
    EXPECT_FALSE(Ui.IsShown("Slot4/XpBarHolder")) << "a loan gains nothing";
    EXPECT_FALSE(Ui.IsShown("Slot5"));

    // Kept from before the tap, so that the same entry can be asked later whether it was paid out.
    const auto reward = Root().SoloClueModelDynamic->GetRewardEntry();
    // The point is worked out once and tapped twice without a wait between, so the second tap
    // lands in the same place whatever the first has set going. The reward must survive such a
    // double tap and be paid once.
    const Vec2 button = Ui.Aim("MissionEndPopup/Continue");
    Ui.TapAt(button);
    Ui.TapAt(button);
    EXPECT_FALSE(Root().Combat);
    Headless.RunFor(1.2);
    EXPECT_FALSE(Popups().GetFromCache<HUDReusedComponentsPopup>()->SortOnTopDepth) << "over the result, not over all";
    Picture("MissionEndPopup-Intel");
    WaitUntil([] { return LocationController::Instance() && !IsOpen<MissionEndPopup>(); });
    EXPECT_TRUE(reward->IsConsumed());

    // A defeat that follows is handed the same entry, and pays nothing; the case's progress shows as it stands.
    WaitUntilLanded();
    // Read after the first reward is in, so the comparison at the end covers the defeat alone.
    const int32_t intel = Root().CaseContainerDynamic->GetCurrentCase()->Intel;
    BeginStreetBattle();
    Forfeit();
    WaitForPopup<MissionEndPopup>();
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil(IsOpen<HUDReusedComponentsPopup>, "the case's progress");
    WaitUntil([] { return LocationController::Instance() && !IsOpen<MissionEndPopup>(); });
    EXPECT_EQ(Root().CaseContainerDynamic->GetCurrentCase()->Intel, intel);
}

TEST_F(BattleInterfaceTest, IntelWonWithoutACaseIsPaidButNotShown) {
    BeginStreetBattle();
    // With -1 there is no current case whose progress could be shown; the entry is still consumed,
    // but the progress popup stays away.
    Root().CaseContainerDynamic->CurrentCaseId = -1;
    Director().ToggleAutoplay(true);
    WaitForPopup<MissionEndPopup>();
    const auto reward = Root().SoloClueModelDynamic->GetRewardEntry();
    Headless.RunFor(0.5);
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil([] { return LocationController::Instance() && !IsOpen<MissionEndPopup>(); });
    EXPECT_TRUE(reward->IsConsumed());
    EXPECT_FALSE(IsOpen<HUDReusedComponentsPopup>());
}

TEST_F(BattleInterfaceTest, AStreetBattleStoredAfterItsVictoryIsResumedAtItsEnd) {
    BeginStreetBattle();
    Director().ToggleAutoplay(true);
    WaitForPopup<MissionEndPopup>();
    ASSERT_TRUE(Battle().Victory);
    // Makes sure the situation is the one meant: the battle refers to a mission that is no longer
    // on offer, so the resumed end has to do without finding it.
    ASSERT_FALSE(Root().SoloClueModelDynamic->GetMissionByRefId(Root().CurrentBattleRefId))
        << "the win has put the next mission on offer";

    Restart();
    WaitForPopup<MissionEndPopup>();
    // The result can open while the loading screen is still over it, so the tap waits until that
    // has closed.
    WaitUntil([] { return !IsOpen<LoadingScreen>(); }, "the loading screen to close");
    Headless.RunFor(0.5);
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil([] { return LocationController::Instance() && !IsOpen<MissionEndPopup>(); }, "the street");
    EXPECT_FALSE(Root().Combat);
}

TEST_F(BattleInterfaceTest, TheStreakBadgeOfAnEarlierBattleIsNotShownAgain) {
    const auto win = [this] {
        Begin({.Team = {"0084_Character_TemlowF"}, .Waves = {{"0051_Character_WharfTough"}}});
        Director().ToggleAutoplay(true);
        WaitForPopup<MissionEndPopup>();
        Headless.RunFrames(2);
        EXPECT_TRUE(Battle().Victory);
    };
    win();
    EXPECT_TRUE(Ui.IsShown("MissionEndPopup/VictoryStreakIcon"));
    Popups().Close<MissionEndPopup>();
    // Ends the battle by command instead of by the Continue button, so the second win can begin
    // without a trip to the street.
    Game().Execute<Model::EndCombatCommand>(Game().VelmoraModel);

    // The street has nothing to be won in a row any more, and the popup comes from the cache.
    Root().SoloClueModelDynamic->MissionSets.clear();
    win();
    EXPECT_FALSE(Ui.IsShown("MissionEndPopup/VictoryStreakIcon"));
    EXPECT_FALSE(Ui.IsShown("MissionEndPopup/DefeatStreakIcon"));
}

TEST_F(BattleInterfaceTest, RaidsShowTheTargetsHealthAndThePlayersStanding) {
    BeginAndWait(
        {.Team = {"0084_Character_TemlowF"}, .Waves = {{"0051_Character_WharfTough", "0032_Character_Kettle"}}});
    // The list is a copy, so adding a target leaves the enemy team as it is. The units in it are
    // shared, so the health halved below is that of the real unit.
    List<Shared<Unit>> targets = Director().Actors().back()->Team->Units;
    // A third, defined but not yet come, has no health to show.
    targets.Add(New<Unit>());
    // In a battle that is not a raid the bars may be inactive, so the search takes in inactive
    // objects too.
    const auto bars = Hud().GetComponentInChildren<RaidHealthBars>(Inactive::Include);
    const auto width = [&](const char* bar) { return Ui.Find(bar)->Size().x; };
    // The angle from the unturned rotation: 0 when the portrait hangs straight, and larger the
    // more it flinches.
    const auto tilt = [&] { return Angle(Ui.Find("Target1")->Owner().LocalRotation(), Quat(1, 0, 0, 0)); };
    bars->InitHVTTargets(targets);
    Headless.RunFrame();
    const float whole = width("Trough/Bar1");
    EXPECT_FALSE(Ui.IsShown("Trough/Bar3"));
    EXPECT_FALSE(Ui.IsShown("Target3"));
    targets[0]->Stats()->Health.Value = targets[0]->Stats()->Health.Value / 2;
    bars->SetHVTHealths(targets);
    Headless.RunFrame();
    // How far the bar moved in its first frame. That frame is already counted, which is why the
    // loop starts from 1.
    const float stride = whole - width("Trough/Bar1");
    int frames = 1;
    for (; frames < 100 && width("Trough/Bar1") > whole / 2 + 0.01f; ++frames) {
        // Each report of the health flinches the portrait anew while its bar is still on its way.
        if (frames == 4) {
            const float settling = tilt();
            bars->SetHVTHealths(targets);
            EXPECT_GT(tilt(), settling);
        }
        Headless.RunFrame();
    }
    EXPECT_NEAR(width("Trough/Bar1"), whole / 2, 0.01);
    // The bar has to arrive sooner than the pace of its first frame would bring it. With a whole
    // width of 200 and a first step of 4, it must cover 100 in at most 24 frames, since 24 * 4 is
    // 96 and 25 * 4 is no longer below 100.
    EXPECT_LT(frames * stride, whole / 2) << "the last stretch, under a pixel a second, is not jumped";
    Picture("CombatHUD-Raid");

    using Raid = Model::HVTMissionSharedModel;
    const Guid player = Game().Pipeline->PublicId();
    // The raid is made by hand, with one target and the player as its only participant. 2500 taken
    // from 9000 leaves the 6500 expected below, and the same 2500 is the top score.
    const auto raid = New<Raid>();
    raid->Targets.emplace_back().MaxHealth = 9000;
    raid->Participants.Add(player, New<Raid::Participant>());
    raid->Participants.At(player)->SpecialGoalsCompleted = List<Raid::GoalId>{Raid::GoalId::Raid_Stun};
    raid->MissionsGoals.emplace_back().GoalID = Raid::GoalId::Raid_Stun;
    raid->MissionsGoals.emplace_back().GoalID = Raid::GoalId::Raid_FinalBlow;
    raid->ContributeToMission(player, {2500});
    // The forfeit is only a way to get the result popup open. Its tip and defeat parts are then
    // hidden, and the raid panel is filled directly.
    Forfeit();
    const auto result = WaitForPopup<MissionEndPopup>();
    for (const char* other : {"MissionEndPopup/Tip", "MissionEndPopup/DefeatRoot"})
        Ui.Find(other)->Owner().SetActive(false);
    result->GetComponentInChildren<MissionEndRaidPanel>(Inactive::Include)->Show(*raid, player, false);
    Headless.RunFrames(2);
    EXPECT_EQ(Ui.TextOf("RaidPanel/Health"), "6500 / 9000");
    EXPECT_EQ(Ui.TextOf("HvtTopScoreAmount"), "2500");
    // Two goals are set and one of them is completed; only one row is expected.
    EXPECT_EQ(result->GetComponentsInChildren<MissionEndGoalItem>().Count(), 1);
    Picture("MissionEndPopup-Raid");
}

}  // namespace
}  // namespace Velmora::Combat
