/*
 * Plays the tutorial from a new player's start to its end and checks on the way what the screen
 * shows and what a player may press. The fixture's _player does the playing. A test sets its hooks
 * before StartNewPlayer and then calls PlayToTheEnd: OnPrompt receives the name of each prompt and
 * returns false where the hook has itself pressed or restarted, and Dawdle lets a test run frames
 * and look or press between them. Facts gathered in the hooks are often checked after the run,
 * together with the state of the models. The derived fixtures differ only in whether the debug
 * menu is on.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/animation/Director.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/LayoutGroups.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/director/Actor.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/hud/CombatUISkillButton.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/combat/results/MissionEndSlot.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/MapPopup.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/missions/street/MissionChainPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/services/OutsideServices.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/tutorial/FTUEDebugPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEScrimPostProcess.h"
#include "game/tutorial/opening/FTUEOpeningEstablishingShot.h"
#include "game/tutorial/overlay/FTUEControl.h"
#include "game/tutorial/overlay/FTUEPointsOfInterest.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/ux/effects/ValueBar.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/Tooltip.h"
#include "game/ux/widgets/SkillEnergyHelper.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/effects/ISkill.h"
#include "model/combat/CombatModel.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "runtime/BuildConfiguration.h"
#include "support/game/StreetTest.h"
#include "support/game/TutorialPlayer.h"

namespace Velmora {
namespace {

using namespace Engine;

/// Plays as a person would: by pointer, doing what the screen asks for.
class NewPlayerTest : public Testing::StreetTest {
protected:
    /// Writes down the names of the marketing events.
    struct Events : MarketingService {
        // The values are dropped. The list keeps duplicates, so a count of a name tells whether an
        // event was sent twice.
        void Track(const std::string& name, const OrderedMap<std::string, Value>&) override { Names.Add(name); }
        List<std::string> Names;
    };

    // Hands over the fixture's one _sent and not a new recorder, so the names gathered so far are
    // kept whenever the game is configured again.
    void Configure(Kestrix::Sdk::BuildConfiguration&) override { OutsideServices::Current().Marketing = _sent; }

    /// Outlives the restarts.
    Shared<Events> _sent = New<Events>();

    // Needs a living manager. It is looked up on each call, so no reference is held across a
    // restart.
    static FTUEManager& Tutorial() { return *FTUEManager::Instance(); }

    // The ids stand in the table's order, so StepIds()[1] is the second step.
    static List<std::string> StepIds() {
        List<std::string> ids;
        for (const auto& step : Game().Content().Table<Model::FTUEList>()) ids.Add(step->Id);
        return ids;
    }

    void PlayToTheEnd() { _player.PlayToTheEnd(); }

    static bool AnyClickCompletes(const Model::FTUE& step) {
        using enum FTUEControl;
        // The table holds the control as text, so it is parsed into the enum before it is
        // compared.
        const FTUEControl control = ParseEnum<FTUEControl>(step.FTUEControl);
        return control == FTUEControl_TextOnly || control == FTUEControl_HighlightOnly ||
               control == FTUEControl_TextHighlight;
    }

    /// What a step's text leaves in sight: the lines of the hints that its screen and the overlay keep clear, the
    /// pointer, and on the team screen the team's cards and the opposition.
    List<std::pair<std::string, Rect>> KeptClear(const Model::FTUE& step) const {
        List<std::pair<std::string, Rect>> rects;
        // The overlay is searched as well as the step's own screen. A root that is not found adds
        // nothing, so the other still counts.
        for (const std::string& root : {std::string(step.SceneName), std::string("FTUEPopup")}) {
            const Handle<SceneObject> screen = Popups().Owner().FindChild(root);
            if (!screen) continue;
            for (const Handle<FTUEKeepClear>& clear : screen->GetComponentsInChildren<FTUEKeepClear>()) {
                const Widget& widget = *clear->GetComponent<Widget>();
                const Handle<Label> label = clear->GetComponent<Label>();
                // The rectangle is that of the text and not of the whole widget, so the panel may
                // cover the empty room of a label.
                if (label && Ui.IsShown(widget))
                    rects.Add({widget.Owner().Name(), widget.ScreenRectOf(label->TextRect())});
            }
        }
        List<std::string> paths{"FTUEPopup/Pointer", "TeamSelectionPopup3D/Enemies"};
        for (const int slot : {1, 2, 3, 4, 5}) {
            // Five slots with four names each give 20 paths, from TeamSelectionPopup3D/Slot1/Plus
            // on, besides the two above.
            for (const char* card : {"Plus", "Member", "LeaderText", "AllyText"})
                paths.Add(Format("TeamSelectionPopup3D/Slot{0}/{1}", slot, card));
        }
        for (const std::string& path : paths) {
            // Visibility is tested before Find, so the fixed paths can be tried on every screen
            // and add nothing where they are not in sight.
            if (Ui.IsShown(path)) rects.Add({path, Ui.Find(path)->ScreenRect()});
        }
        return rects;
    }

    /// Each skill in sight lights a pip for each point of energy that the one choosing has, where no pointer hides it.
    void ExpectThePipsToShowTheEnergy(const std::string& prompt) const {
        const auto director = Combat::CombatVisualization::Instance();
        const auto attacker = director ? director->CurrentAttacker() : nullptr;
        // With no one choosing a skill there is no energy to compare with, so outside a battle
        // this checks nothing.
        if (!attacker) return;
        const int32_t energy = attacker->Stats()->Energy.FinalValue().ToInt32();
        // The row's own buttons know their skills; the overlay's copies of them are named alike.
        std::map<std::string, int32_t> costs;
        for (const auto& button : Popups().Owner().GetComponentsInChildren<Combat::CombatUISkillButton>()) {
            // Keyed by the button's name, so that the pips of the overlay's copy find the same
            // cost through their parent's name below.
            if (button->Owner().IsActiveInHierarchy() && button->CurrentSkill())
                costs[button->Owner().Name()] = button->CurrentSkill()->EnergyCost().ToInt32();
        }
        const Color unlit = TextForm<Color>::Parse("#41606B");  // as widgets/SkillEnergy has it
        for (const auto& pips : Popups().Owner().GetComponentsInChildren<SkillEnergyHelper>()) {
            const std::string skill = pips->Owner().Parent()->Name();
            if (!Ui.IsShown(pips->Owner()) || !costs.contains(skill)) continue;
            // A pip counts as lit if it is shown in any colour but the unlit one. The match is
            // exact, so the colour above has to follow the widget's.
            const int lit = pips->GetComponentsInChildren<Image>().Count([&](const Handle<Image>& pip) {
                return pip->Owner().Name().starts_with("Pip") && Ui.IsShown(pip->Owner()) && pip->GetColor() != unlit;
            });
            // The smaller of cost and energy: with 2 energy, a skill that costs 3 lights 2 pips
            // and one that costs 1 lights 1.
            EXPECT_EQ(lit, std::min(costs[skill], energy)) << prompt << " " << pips->Owner().Path();
            if (Ui.IsShown("FTUEPopup/Pointer/Arrow")) {
                EXPECT_FALSE(Ui.Find("FTUEPopup/Pointer/Arrow")
                                 ->ScreenRect()
                                 .Overlaps(pips->GetComponent<Widget>()->ScreenRect()))
                    << prompt << " " << pips->Owner().Path();
            }
        }
    }

    // The end state that several tests share. It holds only with the street's screen on top, so it
    // is called after the play has ended and not while another popup is open.
    void ExpectTheGameToBeOpen() {
        EXPECT_EQ(Root().Player->Name, "Marlow");
        EXPECT_TRUE(Popups().FindTopmostPopup().Is<StreetHUD>());
        for (const char* button :
             {"CaseProgressButton", "RecruitButton", "RosterButton", "MapButton", "SettingsButton"})
            EXPECT_TRUE(Ui.CanTap(std::string("StreetHUD/") + button)) << button;
        EXPECT_TRUE(Givers().Any([](const auto& giver) { return bool(giver->SoloClue()); }));
    }

    // Set here so that each test of the fixture leaves a picture where the play gets stuck; the
    // tests themselves replace only OnPrompt and Dawdle.
    NewPlayerTest() {
        _player.OnStuck = [this](const std::string& name) { Picture(name); };
    }

    /// Plays the tutorial through, pressing the button of the step that points at the case files as given.
    void PlayPressingTheCaseButton(const Action<>& press) {
        bool pressed = false;
        _player.OnPrompt = [&](const std::string& prompt) {
            if (prompt != "FTUE_Step_Duty_Case") return true;
            press();
            // The press has to do two things at once: open the case files and end its step, so the
            // tutorial must already stand at the next one when the popup is there.
            WaitForPopup<CaseProgressionPopup>();
            EXPECT_EQ(Tutorial().CurrentFTUEStep()->Id, "FTUE_Step_Duty_Round");
            pressed = true;
            return false;
        };
        StartNewPlayer();
        ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
        // The checks above sit in the hook, so a run that never came to that step would otherwise
        // pass without them.
        EXPECT_TRUE(pressed);
    }

    // Works through the fixture's own Headless and Ui, so it plays on the same screen that the
    // tests look at.
    Testing::TutorialPlayer _player{Headless, Ui};
};

// Checks each prompt as it first comes up and the state of the game at the end. The set seen holds
// the prompts met and framed the popups pictured, and the two flags note what happened on the team
// screen.
TEST_F(NewPlayerTest, IsLedFromTheTermsToTheFirstPatrol) {
    std::set<std::string> seen, framed;
    bool pointedOnTheTeamScreen = false, sawTheTeamScreenWait = false;
    _player.OnPrompt = [&](const std::string& prompt) {
        // The insertion succeeds only for a new prompt, so the wait, the picture and the checks
        // are done once for each, however often the hook is called with it.
        if (seen.insert(prompt).second) {
            Headless.RunFor(0.5);
            // The prompt is already in the set, so the numbers begin at 01; 00 is left for the
            // establishing shot.
            Picture(Format("tutorial/{0:D2}-{1}", int(seen.size()), prompt));
            // A step's text lies on the screen, and leaves what it lifts in sight.
            const auto step = Tutorial().CurrentFTUEStep();
            const auto overlay = Popups().Owner().FindChild("FTUEPopup");
            // A step that any click completes has a line of its own.
            if (step && prompt == std::string(step->Id) && AnyClickCompletes(*step)) {
                // The text is checked besides the visibility, as a message can be shown and still
                // be empty.
                EXPECT_TRUE(Ui.IsShown("FTUEPopup/Message") && !Ui.TextOf("FTUEPopup/Message").empty()) << prompt;
            }
            if (step && overlay && Ui.IsShown("FTUEPopup/FtuePanel")) {
                const Rect panel = Ui.Find("FTUEPopup/FtuePanel")->ScreenRect();
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(panel.Min(), Vec2(0))) &&
                            glm::all(glm::lessThanEqual(panel.Max(), Vec2(Screen::Size()))))
                    << prompt;
                // In a battle the overlay's copy of the target has Skill before its name, so a
                // Target of 1 is looked up as Skill1; elsewhere the Target is the name itself.
                const std::string name = (step->SceneName == "CombatHUD" ? "Skill" : "") + std::string(step->Target);
                // A step without a target, or one whose target the overlay does not hold, has
                // nothing here that the panel could cover.
                if (const auto target = overlay->FindDescendant(name); target && !name.empty()) {
                    EXPECT_FALSE(panel.Overlaps(target->GetComponent<Widget>()->ScreenRect())) << prompt;
                }
                for (const auto& [what, rect] : KeptClear(*step))
                    EXPECT_FALSE(panel.Overlaps(rect)) << prompt << " " << what;
            }
            ExpectThePipsToShowTheEnergy(prompt);
            // A battle's line names only the controls that it has shown.
            if (IsOpen<UX::Popup::CombatHUD>() && Ui.IsShown("FTUEPopup/Message") &&
                Ui.TextOf("FTUEPopup/Message").find("Auto") != std::string::npos)
                EXPECT_TRUE(Ui.IsShown("AutoplayButton")) << prompt;
        }
        if (IsOpen<TeamSelectionPopup3D>() && !sawTheTeamScreenWait) {
            sawTheTeamScreenWait = true;
            Headless.RunFor(3);
            Picture("tutorial/TeamSelectionPopup3D-Waiting");
        }
        // The pointer at Set Out leaves the leader's skill in sight.
        if (IsOpen<TeamSelectionPopup3D>() && Ui.IsShown("FTUEPopup/Pointer/Arrow")) {
            // Noted so that the end of the test can tell that the check below was made at least
            // once.
            pointedOnTheTeamScreen = true;
            const Rect arrow = Ui.Find("FTUEPopup/Pointer/Arrow")->ScreenRect();
            EXPECT_FALSE(arrow.Overlaps(Ui.Find("TeamSelectionPopup3D/LeaderSkill")->ScreenRect())) << prompt;
        }
        // The tutorial's own overlays and cards are met nowhere else.
        if (const auto top = Popups().FindTopmostPopup(); top && framed.insert(top->Owner().Name()).second)
            PictureAtEveryWindowShape("tutorial/" + top->Owner().Name(), top->Owner());
        return true;
    };
    StartNewPlayer();
    // The condition also acts: each time it is asked, it taps the corner to move the opening on.
    // The instance is tested before its director is read, as there may be none yet.
    WaitUntil([this] {
        Ui.TapAt({1, 1});
        return FTUEOpeningEstablishingShot::Instance() &&
               FTUEOpeningEstablishingShot::Instance()->OpeningDirector->Time() > 4;
    });
    Picture("tutorial/00-EstablishingShot");
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    Picture("tutorial/End");
    // Each of them has been played through, but for a spotlight without a word, which would leave a new player
    // wondering what to do.
    std::set<std::string> controls;
    for (const auto& step : Game().Content().Table<Model::FTUEList>()) controls.insert(step->FTUEControl);
    // A new value of the enum fails here until some step of the table uses it.
    for (const FTUEControl control : EnumValues<FTUEControl>()) {
        if (control != FTUEControl::FTUEControl_Undefined && control != FTUEControl::FTUEControl_HighlightOnly)
            EXPECT_TRUE(controls.contains(EnumName(control))) << EnumName(control) << " is taught nowhere";
    }
    EXPECT_TRUE(framed.contains("FTUESingleStepPopup") && framed.contains("FTUEMultiStepPopup"));
    EXPECT_TRUE(pointedOnTheTeamScreen);

    ExpectTheGameToBeOpen();
    EXPECT_EQ(Root().Player->PlayerCharacterId, "0084_Character_TemlowF");
    EXPECT_EQ(Root().CharacterInventoryDynamic->Inventory.Count(), 2);
    // Takes a giver whose x lies between 10% and 90% of the width, so that the tap does not fall
    // at the edge. On a screen 1000 pixels wide, x = 150 gives 0.35 and is taken, while x = 50
    // gives 0.45 and is not.
    const auto giver = Givers().Find([](const auto& slot) {
        return slot->SoloClue() && std::abs(PixelOf(*slot).x / float(Screen::Size().x) - 0.5f) < 0.4f;
    });
    Ui.TapAt(PixelOf(*giver, 1));
    WaitForPopup<LocationCharacterPopup>();
}

// Writes down what each victory screen shows while it is open, and compares the records with the
// characters' progression once the tutorial is over.
TEST_F(NewPlayerTest, SeesOnEachTutorialVictoryTheExperienceAndTheRewardsItGives) {
    struct Win {
        // Shared, so that the progression can still be read after the battle it came from.
        Shared<Model::CharacterModel> Character;
        int32_t LevelBefore = 0, XpBefore = 0;
        std::string Label;
        /// The part of a level the bar shows once it has filled.
        float Bar = 0;
    };
    List<Win> wins;
    // The replacement ends by calling the player's own Dawdle, which keeps the usual pace of play.
    const auto dawdle = _player.Dawdle;
    _player.Dawdle = [&] {
        const auto& battle = Root().Combat;
        if (IsOpen<MissionEndPopup>() && battle && battle->FTUEBattle && battle->Victory &&
            Ui.IsShown("Slot1/CharacterLabelXp") && (wins.empty() || !wins.back().Label.empty())) {
            // Gives the label and the bar time to come to rest; read sooner, they could be caught
            // on the way.
            Headless.RunFor(4);
            const Model::Encounter& encounter = *battle->CurrentEncounter;
            // Index 0 of the encounter's lists goes with Slot1 on the screen. Level and experience
            // are those from before the battle, from which the gain is reckoned below.
            wins.Add({encounter.PlayerCharacters[0], encounter.PlayerCharacterLevelBeforeBattle[0],
                      encounter.PlayerCharacterXpBeforeBattle[0], Ui.TextOf("Slot1/CharacterLabelXp"),
                      Ui.Find("Slot1/XpBar")->GetComponentInChildren<SlicedFillBar>()->FillAmount()});
            Picture(Format("tutorial/Victory{0}", wins.Count()));
            // The pointer at Continue leaves the rewards above it in sight.
            const auto arrow = Ui.Find("FTUEPopup/Pointer/Arrow");
            EXPECT_TRUE(Ui.IsShown(arrow->Owner()));
            EXPECT_FALSE(arrow->ScreenRect().Overlaps(Ui.Find("MissionEndPopup/Rewards")->ScreenRect()));
        }
        dawdle();
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());

    // Fatal, because wins.back() below needs a record.
    ASSERT_EQ(wins.Count(), 2);
    for (const Win& win : wins) {
        const auto& now = *win.Character->Progression;
        SCOPED_TRACE(win.Label);
        EXPECT_NE(win.Label, "+0");
        // The right side is the share of the level filled before the battle: 50 of 200 would be
        // 0.25, and the bar must have come to rest beyond that.
        EXPECT_GT(win.Bar, float(win.XpBefore) / float(Model::CharacterProgressionModel::XpRequiredForLevel(
                                                     win.LevelBefore, now.Rarity, Game().Content())));
    }
    // Nothing after the last tutorial battle gives experience before the tutorial ends.
    const Win& last = wins.back();
    const auto& now = *last.Character->Progression;
    // Only the last win can be compared exactly. For the one before, the progression as it is now
    // also holds what the later battle gave.
    EXPECT_EQ(last.Label,
              Format("+{0}", XpProgress::Since(last.LevelBefore, last.XpBefore, now, Game().Content()).Gained));
    const float end = XpProgress::Since(last.LevelBefore, last.XpBefore, now, Game().Content()).BarEnd;
    // The bar shows a part of one level, so the whole levels are taken off: a BarEnd of 1.3 is
    // compared as 0.3.
    EXPECT_NEAR(last.Bar, end - std::floor(end), 1e-4);
}

TEST_F(NewPlayerTest, KeepsTheBottomRowsButtonsApartWithItsLayoutOffUntilTheTutorialEnds) {
    // Looked up on each call, so that after the visit to the map the row is read from the screen
    // as it then stands.
    const auto row = [] { return Popups().GetFromCache<StreetHUD>()->Owner().FindDescendant("BottomLeftHolder"); };
    const auto expectApart = [this](const std::string& when) {
        const char* const buttons[] = {"EventsButton", "LeaderboardButton", "GuildButton"};
        // The inner loop starts past the outer one, so three buttons give three pairs and none is
        // compared with itself.
        for (std::size_t i = 0; i < std::size(buttons); ++i)
            for (std::size_t j = i + 1; j < std::size(buttons); ++j)
                EXPECT_FALSE(Ui.Find(Format("StreetHUD/{0}", buttons[i]))
                                 ->ScreenRect()
                                 .Overlaps(Ui.Find(Format("StreetHUD/{0}", buttons[j]))->ScreenRect()))
                    << buttons[i] << " and " << buttons[j] << " " << when;
    };
    int shown = 0;
    _player.OnPrompt = [&](const std::string& prompt) {
        // Prompts that come while the row is out of sight pass unchecked. The counter below takes
        // the rest, and the test requires at least one.
        if (!IsOpen<StreetHUD>() || !Ui.IsShown("StreetHUD/EventsButton")) return true;
        if (++shown == 1) Picture("tutorial/StreetHUD-BottomRow");
        // With its layout off the row does not space its buttons, so their rectangles have to be
        // compared one with another.
        EXPECT_FALSE(row()->GetComponent<Row>()->IsEnabled()) << prompt;
        expectApart(prompt);
        return true;
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    ASSERT_GT(shown, 0) << "the row shows while the tutorial runs";

    // The next opening of the street's screen, here by way of the map, lays the row out again.
    Ui.Tap("StreetHUD/MapButton");
    WaitForPopup<MapPopup>();
    Ui.Tap("MapPopup/Close");
    Headless.RunFor(1);
    EXPECT_TRUE(row()->GetComponent<Row>()->IsEnabled());
    expectApart("after the tutorial");
    Picture("StreetHUD-AfterTheTutorial");
}

// The street's challenge appears over the buttons under it as the tutorial ends, and a press meant for them must not
// land on it: they stand where they stood before it came.
TEST_F(NewPlayerTest, KeepsTheButtonsUnderTheStreetsChallengeWhereTheyAreAsItAppears) {
    const char* const buttons[] = {"StreetHUD/TimedMissionsButton", "StreetHUD/DailyDungeonsButton"};
    std::map<std::string, Rect> first;
    std::set<std::string> moved;
    bool appeared = false;
    // Compares each button in sight with where it was first seen, and notes the moment when the
    // challenge shows.
    const auto look = [&] {
        if (!IsOpen<StreetHUD>()) return;
        for (const char* button : buttons) {
            if (!Ui.IsShown(button)) continue;
            const Rect rect = Ui.Find(button)->ScreenRect();
            // The order matters. The emplace comes first and stores a first sighting, so
            // first[button] is there to compare with; the insert comes last, so only a real move
            // marks the button. One first seen at Y 200 and now at 230 is reported as moved by 30
            // pixels, and only once.
            if (first.emplace(button, rect).second || rect == first[button] || !moved.insert(button).second) continue;
            ADD_FAILURE() << button << " moved by " << rect.Y - first[button].Y << " pixels"
                          << (appeared ? " after" : " before") << " the challenge showed";
        }
        // Noted after the buttons have been compared, so a move in the very frame in which the
        // challenge shows is still reported as before it.
        if (appeared || !Ui.IsShown("StreetHUD/MissionInfo")) return;
        appeared = true;
        Picture("StreetHUD-StreakPanelAppears");
        EXPECT_EQ(first.size(), std::size(buttons)) << "the buttons show before the challenge";
    };
    _player.Dawdle = [&] {
        // Looks after each single frame, as a button that jumps and comes back within the pause
        // would otherwise go unnoticed.
        for (int frame = 0; frame < 8; ++frame) {
            Headless.RunFrame();
            look();
        }
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    // The challenge may not have come by the end of the play, so the watch goes on until it does.
    WaitUntil(
        [&] {
            look();
            return appeared;
        },
        "the street's challenge");

    // A press where the errands first showed reaches them, and not the challenge.
    Ui.TapAt(first.at(buttons[0]).Center());
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsOpen<MissionChainPopup>());
    // Either answer shows that the errands' button took the press.
    EXPECT_TRUE(IsOpen<Tooltip>() || IsOpen<TimedMissionListPopup>());
}

TEST_F(NewPlayerTest, OpensTheCaseFileOnTheFirstPressOfTheButtonThatItPointsAt) {
    PlayPressingTheCaseButton([this] { Ui.Tap("FTUEPopup/CaseProgressButton"); });
}

TEST_F(NewPlayerTest, OpensTheCaseFileAlsoOnAPressHeldLongerThanTheStepTakesToEnd) {
    PlayPressingTheCaseButton([this] { Ui.Hold("FTUEPopup/CaseProgressButton", 1); });
}

// Restarts at the first sight of each prompt. The set lives in the test and not in the game, so a
// prompt that comes back after its restart is played; otherwise the run would quit at the first
// one for ever.
TEST_F(NewPlayerTest, MayQuitAtAnyStepAndStillFinish) {
    std::set<std::string> seen;
    _player.OnPrompt = [&](const std::string& prompt) {
        if (!seen.insert(prompt).second) return true;
        Restart();
        WaitUntilLanded();
        return false;
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    WaitForTheFlight();

    ExpectTheGameToBeOpen();
    // The player meets prompts that are not steps of the table too, so the number seen has to be
    // above the number of steps.
    EXPECT_GT(int(seen.size()), StepIds().Count());
    // Once more after the end, so that a completion sent again at the next start would be counted.
    // The count covers all the runs of the test.
    Restart();
    EXPECT_EQ(_sent->Names.Count([](const std::string& name) { return name == "TutorialCompleted"; }), 1);
}

TEST_F(NewPlayerTest, MayPressEverythingOnANarrowScreenAndStillFinish) {
    Screen::SetSize({1024, 768});
    // A fixed seed draws the same numbers on each run, so that a failure can be met again.
    std::mt19937 random(1);
    // Presses are made only while one of these is the topmost popup, so that chance does not lead
    // the player off the tutorial's path. Elsewhere the frames pass without a press.
    const std::set<std::string> ledScreens{
        "StreetHUD",           "CombatHUD",           "LocationCharacterPopup", "TeamSelectionPopup3D",
        "MissionEndPopup",     "GachaSelectionPopup", "InputBlocker",           "FTUEPopup",
        "FTUESingleStepPopup", "FTUEMultiStepPopup"};
    _player.Dawdle = [&] {
        for (int press = 0; press < 6; ++press) {
            Headless.RunFrame();
            const auto top = Popups().FindTopmostPopup();
            const auto buttons = Scenes::FindComponents<Button>();
            // Also keeps the remainder below from dividing by zero when there are no buttons.
            if (!top || !ledScreens.contains(top->Owner().Name()) || buttons.empty() || Tutorial().IsFTUEComplete())
                continue;
            // The button only lends its place: the tap goes to the middle of its rectangle, and
            // whatever lies on top there receives it.
            Ui.TapAt(buttons[int(random() % buttons.size())]->GetComponent<Widget>()->ScreenRect().Center());
        }
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    ExpectTheGameToBeOpen();
}

TEST_F(NewPlayerTest, MayTakeAutoTheMomentItIsOfferedAndStillFinish) {
    // Offered before a skill that a step still waits for, Auto would fight the battle out from under that step.
    bool tookAuto = false;
    _player.Dawdle = [&] {
        // Fills the player's usual pause frame by frame, so that Auto is pressed in the first
        // frame that allows it and not when the pause is over.
        for (double time = 0; time < Testing::TutorialPlayer::ReactionTime;
             time += Testing::HeadlessEngine::FrameTime) {
            Headless.RunFrame();
            if (!tookAuto && Ui.CanTap("CombatHUD/AutoplayButton")) {
                Ui.Tap("CombatHUD/AutoplayButton");
                tookAuto = true;
            }
        }
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    // A run in which Auto was never pressed would say nothing about it.
    EXPECT_TRUE(tookAuto);
}

TEST_F(NewPlayerTest, LightsWhatAStepExplainsNoLongerWithoutAWordThanTheLightTakesToComeUp) {
    const auto scrim = [] {
        // Null while there is no main camera, so the watch below tests it before use.
        const Handle<MainCamera> rig = MainCamera::Instance();
        return rig ? rig->Camera->GetComponent<FTUEScrimPostProcess>() : nullptr;
    };
    // For each step that darkens the world about what it lifts: how long the light shone before the step's line.
    std::map<std::string, double> silences;
    // The step being timed, from its light coming up until its line shows, and empty when there is
    // none. The next variable is its time so far.
    std::string lit;
    double silence = 0;
    const auto watch = [&] {
        const auto overlay = Popups().FindTopmostPopup().As<FTUEPopup>();
        const std::string step = overlay && overlay->Step() ? std::string(overlay->Step()->Id) : "";
        // Timing starts only if no other step is being timed and this one has no measure yet, so
        // the first one stands.
        if (lit.empty() && scrim() && scrim()->IsEnabled() && !step.empty() && !silences.contains(step)) {
            lit = step;
            silence = 0;
        }
        if (lit.empty()) return;
        if (step == lit && Ui.IsShown("FTUEPopup/Message") && !Ui.TextOf("FTUEPopup/Message").empty()) {
            // The exchange gives the step's name as the key and empties lit, which ends the
            // timing. A line in the same frame as the light gives 0, and one two frames later
            // gives two frame times, as a frame is added only at the end of the watch.
            silences[std::exchange(lit, "")] = silence;
        } else if (step != lit) {
            // The step has gone without a line, so its time is dropped and not recorded.
            lit.clear();
        }
        silence += Testing::HeadlessEngine::FrameTime;
    };
    _player.Dawdle = [&] {
        for (double time = 0; time < Testing::TutorialPlayer::ReactionTime;
             time += Testing::HeadlessEngine::FrameTime) {
            // The watch adds one frame's time on each call, so it has to follow each frame; with
            // frames left out the silences would come out too short.
            Headless.RunFrame();
            watch();
        }
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());

    // The loop below would pass over an empty map, so one step is required by name.
    EXPECT_TRUE(silences.contains("FTUE_Step_Second_Foe"));
    // The limit is read from the material, so it follows a change of the fade made there.
    const double fadeIn = scrim()->Material->GetFloat("_FadeInTime");
    for (const auto& [step, seconds] : silences) EXPECT_LE(seconds, fadeIn) << step;
}

// The same new player with the debug menu on. The base's Configure is still called, or the
// marketing events would not be recorded.
class DeveloperTest : public NewPlayerTest {
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override {
        NewPlayerTest::Configure(build);
        build.ShowDebugMenu = true;
    }
};

TEST_F(DeveloperTest, MaySkipTheOpening) {
    StartNewPlayer();
    WaitForPopup<FTUEDebugPopup>();
    Picture("FTUEDebugPopup");
    Ui.Tap("FTUEDebugPopup/SkipIntro");
    WaitForTheFlight();

    // Skipping the opening lands on the table's second step, and the player has a character
    // without having chosen one on the screen.
    EXPECT_EQ(Tutorial().CurrentFTUEStep()->Id, StepIds()[1]);
    EXPECT_FALSE(Root().Player->PlayerCharacterId.empty());
}

TEST_F(DeveloperTest, MaySkipTheTutorialForGood) {
    StartNewPlayer();
    WaitForPopup<FTUEDebugPopup>();
    Ui.Tap("FTUEDebugPopup/Skip");
    WaitForTheFlight();
    EXPECT_TRUE(Tutorial().IsFTUEComplete());
    EXPECT_FALSE(Root().Player->PlayerCharacterId.empty());
    EXPECT_EQ(Root().CaseContainerDynamic->CurrentCaseId, 2);

    // The skip has to be stored to last: after a new start the debug popup must not come up again
    // and the tutorial must still be complete.
    Restart();
    WaitForTheFlight();
    EXPECT_FALSE(Popups().GetFromCache<FTUEDebugPopup>());
    EXPECT_TRUE(Tutorial().IsFTUEComplete());
}

/// A player who began under the shipped configuration and starts again under the developer's, with no choice stored.
class FormerPlayerTest : public NewPlayerTest {
    // The flag is read when the game is configured, so a change takes effect only at the next
    // start; the test sets it before it calls Restart.
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override {
        NewPlayerTest::Configure(build);
        build.ShowDebugMenu = _isDeveloper;
    }

protected:
    bool _isDeveloper = false;
};

TEST_F(FormerPlayerTest, MaySkipTheRestOfTheTutorialKeepingTheirCharacterAndCase) {
    // What the skip must leave alone, taken once before it and once after.
    struct Standing {
        std::string Character, Leader;
        int32_t CaseId = 0;
    };
    const auto standing = [] {
        const auto leader = Game().PlayerInfoController->GetOwnDiscoveryInfo();
        // Without discovery info the leader stays empty instead of a null being read.
        return Standing{Root().Player->PlayerCharacterId, leader ? std::string(leader->LeaderCharacterId) : "",
                        Root().CaseContainerDynamic->CurrentCaseId};
    };
    Standing before, after;
    // Quits at the first step in the street, once the opening's choice and the verdict are behind.
    _player.OnPrompt = [&](const std::string&) {
        // The flag also marks that the restart has been made, so later prompts are left to the
        // player.
        if (_isDeveloper || !IsOpen<StreetHUD>()) return true;
        _isDeveloper = true;
        Restart();
        // The models are loaded before standing() reads the restarted game.
        LoadAllModels();
        WaitForPopup<FTUEDebugPopup>();
        before = standing();
        Ui.Tap("FTUEDebugPopup/Skip");
        WaitForTheFlight();
        after = standing();
        return false;
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    // Both records are filled only in the hook, so without the restart there would be nothing to
    // compare.
    ASSERT_TRUE(_isDeveloper);

    EXPECT_EQ(before.Character, "0084_Character_TemlowF") << "The second of the opening's candidates";
    EXPECT_EQ(after.Character, before.Character);
    EXPECT_EQ(after.Leader, before.Leader);
    EXPECT_EQ(after.CaseId, before.CaseId);
    EXPECT_TRUE(Tutorial().IsFTUEComplete());
}

}  // namespace
}  // namespace Velmora
