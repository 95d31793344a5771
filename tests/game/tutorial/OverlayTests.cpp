/*
 * Checks how tutorial steps are placed, shown and completed, from plain geometry up to steps
 * played in a battle. The first tests hand rectangles to the placement functions, the next open
 * the tutorial cards directly, and the rest use a fixture that starts a battle. There a test
 * queues steps with `Add`, opens the overlay on the next one with `Play` or makes a step current
 * by hand, and reads the outcome with `StepAfterAMoment`. The step list and the current step are
 * shared game state, so steps come up in the order they were added, and a test finishes its steps
 * before it queues others.
 */
#include <gmock/gmock.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/shell/camera/MainCamera.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEScrimPostProcess.h"
#include "game/tutorial/cards/FTUEStepDetailsPopups.h"
#include "game/tutorial/overlay/FTUEPointsOfInterest.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/tutorial/overlay/PanelPlacement.h"
#include "model/combat/CombatModel.h"
#include "model/content/Config.h"
#include "model/content/TutorialTables.h"
#include "model/tutorial/FTUEModel.h"
#include "support/game/BattleScreenTest.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Engine;

/// A window wider than the design, and a panel of 400 by 200.
constexpr FTUEPanelSizes c_sizes{.Parent = {2400, 1080}, .Background = {400, 200}, .Content = {400, 200}};

// The offsets are percentages of the design size, 1920 by 1080, not of the parent. 5 percent of
// 1920 is 96, while 5 percent of the parent's 2400 would be 120, so the wide parent in `c_sizes`
// shows up a mix of the two.
Model::FTUE Anchored(const char* horizontal, const char* vertical) {
    Model::FTUE step;
    step.AnchorHorizontal = horizontal;
    step.AnchorVertical = vertical;
    // 96 across and 54 up or down.
    step.OffsetHorizontal = step.OffsetVertical = 5;
    return step;
}

// Positions are measured from the parent's middle with y upwards, so its edges lie at 1200 and 540
// either way. The panel's middle sits half its size and the offset inside the edge: "Left" and
// "Top" give -1200 + 200 + 96 = -904 and 540 - 100 - 54 = 386. A column that names no edge of its
// own axis leaves 0 there, and its offset is not applied.
TEST(FTUEPanel, KeepsToTheEdgesOfItsParentThatItsColumnsName) {
    const struct {
        const char* Horizontal;
        const char* Vertical;
        Vec2 Middle;
    } cases[] = {
        {"", "", {0, 0}},
        {"Undefined", "Bottom", {0, -540 + 100 + 54}},
        {"Left", "Top", {-1200 + 200 + 96, 540 - 100 - 54}},
        {"Right", "", {1200 - 200 - 96, 0}},
        // Each column places only its own coordinate: one that names an edge of the other axis leaves it in the middle.
        {"Top", "Left", {0, 0}},
    };
    for (const auto& [horizontal, vertical, middle] : cases) {
        const Vec2 placed = PlaceFTUEPanelAtEdges(Anchored(horizontal, vertical), c_sizes);
        EXPECT_LT(glm::distance(placed, middle), 0.01f) << horizontal << " " << vertical;
    }

    // A name is read exactly, and one that is no direction fails the step, as does a member's number.
    for (const char* anchor : {"top", "Centre", "2"}) {
        EXPECT_THROW(PlaceFTUEPanelAtEdges(Anchored("", anchor), c_sizes), ArgumentException) << anchor;
    }
}

// The distance from the widget's middle is half of both sizes plus the offset: for `central`,
// "Left" gives 50 - (50 + 200) - 96 = -296. The bounds come from the design size, 960 - 200 = 760
// and 540 - 100 = 440. Taken from the wider parent, the bound across would be 1000.
TEST(FTUEPanel, StandsBesideItsWidgetWithinTheDesignResolution) {
    // Its middle stays within 760 of the middle across and 440 up and down.
    const Rect central{0, 0, 100, 100}, atTheRight{800, -500, 100, 100};
    // The middle of `atTheRight` is (850, -450), so "Right" and "Bottom" ask for 850 + 250 + 96 =
    // 1196 and -450 - 150 - 54 = -654, which are pulled back to 760 and -440. With both columns
    // empty the result has no value, which a caller can tell apart from a panel placed at the
    // middle.
    const struct {
        const char* Horizontal;
        const char* Vertical;
        Rect Widget;
        Optional<Vec2> Middle;
    } cases[] = {
        {"Left", "Top", central, Vec2(50 - 250 - 96, 50 + 150 + 54)},
        // With only the horizontal column, level with the middle of the parent, not with the widget.
        {"Right", "", {0, 300, 100, 100}, Vec2(50 + 250 + 96, 0)},
        {"Right", "", atTheRight, Vec2(760, 0)},
        {"Right", "Bottom", atTheRight, Vec2(760, -440)},
        // Above a widget that lies beyond the bound across, it is held on the bound.
        {"Top", "", atTheRight, Vec2(760, 0)},
        {"", "", central, {}},
    };
    for (const auto& [horizontal, vertical, widget, placed] : cases) {
        const Optional<Vec2> middle = PlaceFTUEPanelBeside(Anchored(horizontal, vertical), c_sizes, widget);
        // Has to be an ASSERT: if only one of the two had a value, the next line could read an
        // empty optional.
        ASSERT_EQ(bool(middle), bool(placed)) << horizontal << " " << vertical;
        if (placed) EXPECT_LT(glm::distance(*middle, *placed), 0.01f) << horizontal << " " << vertical;
    }
}

// The sides are tried in the order above, right, left, below. Each obstacle leaves a gap of 10
// units next to the target, as `above` starts at 310 while the target ends at 300, and that is too
// little for a pointer of 88 by 104.
TEST(FTUEPointer, PointsFromTheFirstSideThatHidesNothing) {
    const Rect screen{0, 0, 1000, 600}, target{400, 200, 200, 100};
    const Rect above{300, 310, 400, 200}, right{610, 150, 300, 200}, left{100, 150, 290, 200};
    // The row from 150 to 350 covers the space just above the target, yet the pointer still goes
    // there, because a rectangle that contains the whole target is ignored. The target at (850,
    // 450) reaches 1000 across and 600 up, the very edges of the screen, so the left is the first
    // side with room. When all four sides are taken there is no side at all.
    const struct {
        Rect Target;
        std::vector<Rect> KeepClear;
        Optional<Vec2> Side;
    } cases[] = {
        {target, {}, Vec2(0, 1)},
        // What holds the target, such as its row, is no obstacle.
        {target, {target, {0, 150, 1000, 200}}, Vec2(0, 1)},
        {target, {above}, Vec2(1, 0)},
        {target, {above, right}, Vec2(-1, 0)},
        {target, {above, right, left}, Vec2(0, -1)},
        // Against the top and the right edge of the screen.
        {{850, 450, 150, 150}, {}, Vec2(-1, 0)},
        {target, {above, right, left, {300, 0, 400, 190}}, {}},
    };
    for (const auto& [pointed, keepClear, side] : cases) {
        EXPECT_EQ(PointerSide(pointed, {88, 104}, screen, keepClear), side) << keepClear.size();
    }
}

using FTUECardTest = Testing::GameTest;

// The card is shown twice. The first run reveals everything, then two widgets are hidden and one
// is tinted by hand, so the second `Show` has to start the reveal over and undo these leftovers as
// well.
TEST_F(FTUECardTest, RevealsItsPanelsInTurnWhilePausedAndShowsWhatAnEarlierCardHid) {
    StartPastTutorial();
    const auto card = Open<FTUEMultiStepPopup>([](FTUEMultiStepPopup& popup) { popup.Show("Round"); });
    const float delay = Model::GetConfig(Game().Content()).FTUEMultiStepTimingSecs;
    Headless.RunFor(delay * 3);
    // As a card without a second text or picture leaves the reused popup.
    Ui.Find("FTUEMultiStepPopup/Panel2/Text")->Owner().SetActive(false);
    Ui.Find("FTUEMultiStepPopup/Panel2/Picture")->Owner().SetActive(false);
    // A placeholder may be tinted; the art is not.
    Ui.Get<Image>("FTUEMultiStepPopup/Panel2/Picture")->SetColor(Color::Black);

    const auto alphas = [this] {
        return List<std::string>{"1", "2", "3"}.Select(
            [this](const std::string& i) { return Ui.Get<WidgetGroup>("FTUEMultiStepPopup/Panel" + i)->Alpha(); });
    };
    // At a time scale of 0 the reveal can only advance on unscaled time. After 2.5 delays the
    // first two panels are fully opaque and the third is partway through its fade, and the button
    // has to wait for it, which takes less than one more delay. The checks up to the reset of the
    // scale are EXPECTs, which carry on after a failure, so a failed one does not leave the time
    // scale at 0.
    Time::SetScale(0);
    card->Show("Round");
    Headless.RunFor(delay * 2.5);
    const List<float> midway = alphas();
    EXPECT_EQ(midway[0], 1);
    EXPECT_EQ(midway[1], 1);
    EXPECT_GT(midway[2], 0);
    EXPECT_LT(midway[2], 1);
    EXPECT_FALSE(Ui.Find("FTUEMultiStepPopup/Confirm")->Owner().IsActiveInHierarchy());
    const auto confirm = [this] { return Ui.Find("FTUEMultiStepPopup/Confirm"); };
    EXPECT_TRUE(Headless.RunUntil([&] { return confirm()->Owner().IsActiveInHierarchy(); }, delay));
    EXPECT_EQ(confirm()->Owner().LocalScale(), Vec3(1)) << "the button shows at its size";
    Time::SetScale(1);

    EXPECT_THAT(alphas(), testing::Each(1));
    EXPECT_TRUE(Ui.Find("FTUEMultiStepPopup/Panel2/Text")->Owner().IsActiveInHierarchy());
    EXPECT_TRUE(Ui.Find("FTUEMultiStepPopup/Panel2/Picture")->Owner().IsActiveInHierarchy());
    EXPECT_EQ(Ui.Get<Image>("FTUEMultiStepPopup/Panel2/Picture")->GetColor(), Color::White);
}

TEST_F(FTUECardTest, CarriesItsPanelsUnderNoTitleAndStandsStill) {
    StartPastTutorial();
    Open<FTUESingleStepPopup>([](FTUESingleStepPopup& popup) { popup.Show("Round"); });
    Open<FTUEMultiStepPopup>([](FTUEMultiStepPopup& popup) { popup.Show("Round"); });
    Headless.RunFor(0.5f);
    for (const std::string card : {"FTUESingleStepPopup", "FTUEMultiStepPopup"}) {
        EXPECT_TRUE(Ui.Find(card + "/Confirm")) << card;
        EXPECT_FALSE(Ui.Find(card + "/Title")->Owner().IsActiveInHierarchy()) << card;
    }
    // Plain popups: their dialogs have no motion as they come and go.
    for (const std::string card : {"FTUESingleStepPopup", "FTUEMultiStepPopup"}) {
        EXPECT_FALSE(Ui.Find(card + "/Dialog")->Owner().GetComponent<Engine::ClipPlayer>()) << card;
    }
}

// The card is opened directly, not by a step, so confirming it finds no step to complete. The
// ASSERT guarantees that case; with a step still current, the tap would exercise a different path.
TEST_F(FTUECardTest, ConfirmedWithoutACurrentStepItOnlyCloses) {
    StartPastTutorial();
    ASSERT_FALSE(FTUEManager::Instance()->CurrentFTUEStep());
    Open<FTUESingleStepPopup>([](FTUESingleStepPopup& popup) { popup.Show("Round"); });
    Ui.WaitFor("FTUESingleStepPopup/Confirm");
    Ui.Tap("FTUESingleStepPopup/Confirm");
    Headless.RunFor(1);
    EXPECT_FALSE(IsOpen<FTUESingleStepPopup>());
}

/// Steps of the test's own, in a battle.
class FTUEOverlayTest : public Testing::BattleScreenTest {
protected:
    // The order matters: the player is first put past the tutorial, so that the steps a test adds
    // are the ones left to play, and the battle then runs until the player has to choose, when the
    // skill buttons that the steps point at can be used.
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartPastTutorial();
        Begin({.Team = {"0083_Character_TemlowM"}, .Waves = {{"0051_Character_WharfTough"}}, .EnemyLevel = 10});
        WaitForChoice();
    }

    // Queues a step for the combat screen and returns the same shared object that the list holds,
    // so a test can still set further fields through the result, as long as it does so before the
    // step is played. `control` is given without its prefix, and an empty `target` names no
    // widget.
    static Shared<Model::FTUE> Add(const std::string& id, const std::string& control, const std::string& target = "") {
        const auto step = New<Model::FTUE>();
        step->Id = id;
        step->FTUEControl = "FTUEControl_" + control;
        step->Target = target;
        step->SceneName = "CombatHUD";
        step->Context = "PopupBroughtToTop";
        step->TextDeliveryType = "FTUE";
        Root().FTUEModelDynamic->RemainingFTUEList->Add(step);
        return step;
    }

    // Makes the next remaining step current before opening the popup, which shows the current
    // step. Call it after all steps of a run are queued and filled in; the later ones follow by
    // themselves as each is completed.
    void Play() {
        FTUEManager::Instance()->SetCurrentFTUEStep(Root().FTUEModelDynamic->GetNextFTUEStep());
        Game().OpenFTUEPopup();
        WaitForPopup<FTUEPopup>();
    }

    // Lets 0.6 seconds pass, so that a step completed just before has given way to its successor,
    // and returns the id of the step that is current then. An empty string means that no step is
    // left.
    std::string StepAfterAMoment() {
        Headless.RunFor(0.6);
        const auto step = FTUEManager::Instance()->CurrentFTUEStep();
        return step ? std::string(step->Id) : "";
    }
};

TEST_F(FTUEOverlayTest, EachStepIsCompletedOnceAndOnlyByWhatItAsksFor) {
    const Rect skillsBefore = Ui.Find("SkillButtons")->ScreenRect();
    // With this condition, choosing the target is enough: a tap on Skill1 changes nothing, and one
    // tap on Skill2 completes the step. "Reveal" then needs no input and ends after its outro of
    // 200 ms, well within the 0.6 seconds waited, so the next id read is already "Confirm".
    const auto select = Add("Select", "HighlightForce", "2");
    select->SpecialCondition = "SelectSkill";
    Add("Reveal", "MakeVisible", "AutoplayButton")->DelayOutroMS = 200;
    // Without the special condition the skill must be chosen and then confirmed. Skill2 is still
    // selected from the first step, so the first tap on Skill1 only switches to it and the second
    // completes the step.
    Add("Confirm", "HighlightForce", "1");
    const auto read = Add("Read", "TextOnly");
    read->DelayInteractionMS = 2000;
    Play();
    Picture("FTUEPopup");

    Ui.Tap("FTUEPopup/Skill1");
    EXPECT_EQ(StepAfterAMoment(), "Select");
    Ui.Tap("FTUEPopup/Skill2");
    EXPECT_EQ(StepAfterAMoment(), "Confirm");
    Ui.Tap("FTUEPopup/Skill1");
    EXPECT_EQ(StepAfterAMoment(), "Confirm");
    // Lifting moves the buttons under the popup, hence the new path, but they must stay where they
    // were on the screen. Once the steps are over they have to be back under the combat screen at
    // exactly the old rectangle.
    EXPECT_LT(glm::distance(Ui.Find("FTUEPopup/SkillButtons")->ScreenRect().Min(), skillsBefore.Min()), 0.1f);
    Ui.Tap("FTUEPopup/Skill1");
    EXPECT_EQ(StepAfterAMoment(), "Read");

    // The step ignores touches for its first 2000 ms. This tap comes at most 0.6 seconds in and is
    // dropped; after it, 0.6 and 1 more seconds bring the total to about 2.2, so the same tap then
    // completes the step.
    Ui.TapAt({10, 10});
    EXPECT_EQ(StepAfterAMoment(), "Read");
    Headless.RunFor(1);
    Ui.TapAt({10, 10});
    EXPECT_EQ(StepAfterAMoment(), "");
    EXPECT_FALSE(IsOpen<FTUEPopup>());
    WaitForChoice();
    Headless.RunFrame();
    EXPECT_EQ(Ui.Find("CombatHUD/SkillButtons")->ScreenRect(), skillsBefore);
}

TEST_F(FTUEOverlayTest, ItsBlockerGoesWithTheInteractionDelaySoThatThePressReachesWhatIsLifted) {
    // The intro of 500 ms is longer than the 0.2 seconds that the first checks take, so they fall
    // before the step shows, while the interaction delay of 0 has already run out. The further 0.5
    // seconds below lead past the intro.
    const auto look = Add("Look", "TextHighlight", "2");
    look->DelayIntroMS = 500;
    look->DelayInteractionMS = 0;
    FTUEManager::Instance()->SetCurrentFTUEStep(Root().FTUEModelDynamic->GetNextFTUEStep());
    Game().OpenFTUEPopup();
    WaitUntil(IsOpen<FTUEPopup>);
    Headless.RunFor(0.1);
    // Gone at once, though nothing of the step shows yet, and no touch completes it.
    EXPECT_FALSE(Ui.Find("FTUEPopup/InputBlocker")->Owner().IsActiveSelf());
    Ui.TapAt({10, 10});
    Headless.RunFor(0.1);
    EXPECT_EQ(FTUEManager::Instance()->CurrentFTUEStep(), look);

    Headless.RunFor(0.5);
    const auto second = Director().CurrentAttacker()->AvailableSkills[1];
    // Makes the check after the tap mean something: the skill must not be selected already. The
    // one press has to do both, select the skill in the battle and complete the step.
    ASSERT_NE(Director().CurrentSkill(), second);
    Ui.Tap("FTUEPopup/Skill2");
    EXPECT_EQ(Director().CurrentSkill(), second);
    EXPECT_EQ(StepAfterAMoment(), "");
}

TEST_F(FTUEOverlayTest, AStepRestrictsOnlyTheScreenThatItNamesAndRevealsItsWidgetsThere) {
    FTUEManager& tutorial = *FTUEManager::Instance();
    ASSERT_TRUE(tutorial.GetIsClickAllowed("CombatHUD", "1"));
    EXPECT_TRUE(tutorial.ShouldAllowClickOnFTUEMissionGiver());
    EXPECT_FALSE(tutorial.IsBattleStartStep() || tutorial.IsTooltipTutorialStep() ||
                 tutorial.ShouldWaitTillNextCombatTurnForFTUEStep() || tutorial.ShouldShowOpeningSequence());

    const auto step = Add("Skill", "HighlightForce", "2");
    step->Context = "BattleStart";
    tutorial.SetCurrentFTUEStep(step);
    // On the screen that the step names, only its target may be clicked, and a widget without a
    // name is refused too. Another screen is not restricted, even for a widget that the step would
    // block on its own screen.
    const std::tuple<const char*, const char*, bool> clicks[] = {
        {"CombatHUD", "2", true}, {"CombatHUD", "1", false}, {"CombatHUD", "", false}, {"StreetHUD", "1", true}};
    for (const auto& [screen, widget, allowed] : clicks) {
        EXPECT_EQ(tutorial.GetIsClickAllowed(screen, widget), allowed) << screen << " " << widget;
    }
    EXPECT_TRUE(tutorial.HoldsScreen("CombatHUD"));
    EXPECT_FALSE(tutorial.HoldsScreen("StreetHUD"));
    EXPECT_TRUE(tutorial.IsBattleStartStep());
    EXPECT_FALSE(tutorial.ShouldAllowClickOnFTUEMissionGiver());
    // A step without a target restricts nothing and holds no screen, although it still names one.
    step->Target = "";
    tutorial.SetCurrentFTUEStep(step);
    EXPECT_TRUE(tutorial.GetIsClickAllowed("CombatHUD", "1"));
    EXPECT_FALSE(tutorial.HoldsScreen("CombatHUD"));

    // A revealed widget is found however deep it lies; one that the screen lacks is passed over.
    const auto autoplay = Ui.Find("CombatHUD/AutoplayButton");
    autoplay->Owner().SetActive(false);
    // Hidden and disabled separately, because the two maps act separately: the visible one
    // activates the object and leaves the image disabled, the enabled one enables the image.
    // Registering the same name twice must leave a single entry.
    autoplay->GetComponent<Image>()->SetEnabled(false);
    tutorial.SetValueInSceneNameToVisibleWidgetsMap("CombatHUD", "Missing");
    tutorial.SetValueInSceneNameToVisibleWidgetsMap("CombatHUD", "AutoplayButton");
    tutorial.SetValueInSceneNameToVisibleWidgetsMap("CombatHUD", "AutoplayButton");
    EXPECT_THAT(tutorial.SceneNameToVisibleWidgetsMap()->ValueOr("CombatHUD"),
                testing::ElementsAre("Missing", "AutoplayButton"));
    tutorial.DoRefreshPopup("CombatHUD");
    EXPECT_TRUE(tutorial.FinishedTogglingFTUESpecificWidgets);
    EXPECT_TRUE(autoplay->Owner().IsActiveSelf());
    EXPECT_FALSE(autoplay->GetComponent<Image>()->IsEnabled()) << "only shown";
    tutorial.SetValueInSceneNameToEnabledWidgetsMap("CombatHUD", "AutoplayButton");
    tutorial.RefreshPopup("CombatHUD");
    EXPECT_TRUE(autoplay->GetComponent<Image>()->IsEnabled());

    // With no current step a refresh must leave the widgets alone, even though the names
    // registered above are still in the maps.
    tutorial.SetCurrentFTUEStep(nullptr);
    autoplay->GetComponent<Image>()->SetEnabled(false);
    tutorial.RefreshPopup("CombatHUD");
    EXPECT_FALSE(autoplay->GetComponent<Image>()->IsEnabled()) << "the tutorial is over";
}

TEST_F(FTUEOverlayTest, TheScrimFadesInToJustBelowFullAndKeepsItsTargetForNone) {
    // The scrim sits on the main camera and passes its opacity on through a global shader value,
    // which is why the test reads that value and not the component.
    const auto scrim = MainCamera::Instance()->Camera->GetComponent<FTUEScrimPostProcess>();
    const float fadeInTime = scrim->Material->GetFloat("_FadeInTime");
    const Handle<SceneObject> enemy = &Director().GetMostVulnerableEnemy()->Unit->Owner();
    scrim->SetTarget(enemy);
    scrim->SetTarget(nullptr);
    EXPECT_EQ(scrim->Target(), enemy);

    // Enabling starts the fade at 0. Half of the fade time gives about 0.5, and after one and a
    // half times the fade time the value has settled between 0.9 and 1 without reaching 1.
    scrim->SetEnabled(true);
    EXPECT_EQ(ShaderGlobals().GetFloat("_SCRIMOPACITY"), 0);
    Headless.RunFor(fadeInTime / 2);
    EXPECT_NEAR(ShaderGlobals().GetFloat("_SCRIMOPACITY"), 0.5f, 0.05f);
    Headless.RunFor(fadeInTime);
    EXPECT_LT(ShaderGlobals().GetFloat("_SCRIMOPACITY"), 1);
    EXPECT_GT(ShaderGlobals().GetFloat("_SCRIMOPACITY"), 0.9f);
    scrim->SetEnabled(false);
}

TEST_F(FTUEOverlayTest, ALiftedWidgetFollowsItsScreenWhenTheWindowChangesItsSize) {
    Screen::SetSize({2560, 1080});
    Headless.RunFor(0.5);
    // The step is played in the wide window, so the skills are lifted from their place there and
    // the resize happens while the popup holds them. The place where they are handed back must
    // then match the place where the popup showed them.
    Add("Confirm", "HighlightForce", "2");
    Play();

    // Narrower, the skills' place moves left; left where they were, they would lie off the screen.
    Screen::SetSize({1920, 1080});
    Headless.RunFor(0.5);
    const Rect lifted = Ui.Find("FTUEPopup/SkillButtons")->ScreenRect();
    // Two taps, because the first only selects the skill and the second confirms it.
    Ui.Tap("FTUEPopup/Skill2");
    Ui.Tap("FTUEPopup/Skill2");
    EXPECT_EQ(StepAfterAMoment(), "");
    WaitForChoice();
    Headless.RunFrame();
    EXPECT_LT(glm::distance(Ui.Find("CombatHUD/SkillButtons")->ScreenRect().Min(), lifted.Min()), 0.1f);
}

TEST_F(FTUEOverlayTest, ItsPanelAndButtonStandStillFromTheFrameThatShowsThem) {
    Add("Read", "TextOnly");
    Add("Dismiss", "TextOnlyWithDismissButton");
    FTUEManager::Instance()->SetCurrentFTUEStep(Root().FTUEModelDynamic->GetNextFTUEStep());
    Game().OpenFTUEPopup();
    // Waits for the very frame in which the panel first shows, since a fade would be visible only
    // there. The check after 0.7 seconds covers a motion that starts late.
    WaitUntil([this] { return Ui.IsShown("FTUEPopup/FtuePanel"); }, "the panel");
    EXPECT_EQ(Ui.OpacityOf("FTUEPopup/FtuePanel"), 1.0f);
    Headless.RunFor(0.7);
    EXPECT_EQ(Ui.OpacityOf("FTUEPopup/FtuePanel"), 1.0f) << "the panel holds still";

    Ui.TapAt({10, 10});
    WaitUntil([this] { return Ui.IsShown("FTUEPopup/ButtonConfirm"); }, "the dismiss button");
    EXPECT_EQ(Ui.Find("FTUEPopup/ButtonConfirm")->Owner().LocalScale(), Vec3(1)) << "the button shows at its size";
}

TEST_F(FTUEOverlayTest, ItsTextKeepsToAnEdgeOrStandsBesideWhatTheScreenDescribes) {
    Screen::SetSize({1920, 1080});
    const auto low = Add("Low", "TextOnly");
    low->AnchorVertical = "Bottom";
    // 2 percent of 1080 is 21.6, so the panel's lower edge stands that far above the bottom. The
    // horizontal column is left unset, which keeps the panel centred at 960.
    low->OffsetVertical = 2;
    const auto beside = Add("Beside", "TextHighlightForce", "2");
    beside->AnchorHorizontal = "Left";
    beside->AnchorVertical = "Top";
    beside->OffsetHorizontal = 2;
    // The offset counts away from the widget, so a negative one moves the panel back towards it:
    // -20 percent of 1080 lowers it by 216. The horizontal 2 percent of 1920 leaves a gap of 38.4
    // between the panel and the skills.
    beside->OffsetVertical = -20;
    Play();

    // At the design resolution a unit of the canvas is a pixel.
    const auto panel = [this] { return Ui.Find("FTUEPopup/FtuePanel")->ScreenRect(); };
    EXPECT_NEAR(panel().Min().y, 0.02 * 1080, 0.5);
    EXPECT_NEAR(panel().Center().x, 960, 0.5);
    Ui.TapAt({10, 10});
    ASSERT_EQ(StepAfterAMoment(), "Beside");

    // Beside the lifted skills, which the screen's description gives: left of them by the gap, and raised by half of
    // both heights less the offset.
    const Rect skills = Ui.Find("FTUEPopup/SkillButtons")->ScreenRect();
    EXPECT_NEAR(panel().Max().x, skills.Min().x - 0.02 * 1920, 0.5);
    EXPECT_NEAR(
        panel().Center().y,
        std::min(skills.Center().y + (skills.Height + panel().Height) / 2 - 0.2f * 1080, 540 - panel().Height / 2),
        0.5);
    Picture("FTUEPopup-Beside");
}

TEST_F(FTUEOverlayTest, ItsPointerLeavesTheSkillsTooltipAndItsTextInSight) {
    const auto hold = Add("Hold", "TextHighlightForceHold", "2");
    // This step is completed by holding the skill until its tooltip shows and then letting go, so
    // the press and the release below are separate, with 0.6 seconds between them.
    hold->SpecialCondition = "Tooltip";
    hold->AnchorHorizontal = "Left";
    hold->AnchorVertical = "Top";
    hold->OffsetHorizontal = 2;
    hold->OffsetVertical = -20;
    Play();
    Headless.RunFor(0.5);

    const auto arrow = Ui.Find("FTUEPopup/Pointer/Arrow");
    // A hidden arrow covers nothing. The ASSERT below therefore makes sure that the arrow is shown
    // before the first check relies on this; while the skill is held, the arrow may either be
    // hidden or stand clear.
    const auto covers = [&](const std::string& widget) {
        return Ui.IsShown(arrow->Owner()) && arrow->ScreenRect().Overlaps(Ui.Find(widget)->ScreenRect());
    };
    ASSERT_TRUE(Ui.IsShown(arrow->Owner()));
    EXPECT_FALSE(covers("FTUEPopup/FtuePanel"));
    Ui.PressAt(Ui.Aim("FTUEPopup/Skill2"));
    Headless.RunFor(0.6);
    ASSERT_TRUE(Ui.IsShown("FTUEPopup/SkillPopup"));
    Picture("tutorial/HeldSkill");
    EXPECT_FALSE(covers("FTUEPopup/SkillPopup"));
    for (const char* skill : {"FTUEPopup/Skill1", "FTUEPopup/Skill3"}) EXPECT_FALSE(covers(skill)) << skill;
    Ui.Release();
    EXPECT_EQ(StepAfterAMoment(), "");
}

TEST_F(FTUEOverlayTest, AnEmptyPathOfAPointerMarksNothing) {
    const auto points = Popups().GetFromCache<UX::Popup::CombatHUD>()->GetComponent<FTUEPointsOfInterest>();
    // The empty path is put in front of the existing ones, so the lookup meets it first. It must
    // add no highlight and must not keep the valid path behind it from getting one, hence a count
    // of exactly 1.
    points->HighlightedChildrenIndicesForEffect.Insert(0, "");
    Add("Look", "TextHighlight");
    Play();
    EXPECT_EQ(Ui.Find("FTUEPopup/Highlighted")->Owner().GetComponentsInChildren<FTUEHighlight>().Count(), 1);
    Ui.TapAt({10, 10});
    EXPECT_EQ(StepAfterAMoment(), "");
}

TEST_F(FTUEOverlayTest, AWorldTargetThatRaisesNothingLiftsNoWidgetAndOnlyAKnownNamePlacesItsText) {
    struct Case {
        std::string Target;
        bool KeepsScrim, IsPlaced;
    };
    // At this size the edges are easy to tell: no vertical offset is set, so a placed panel has
    // its lower edge at 0, while an unplaced one is centred at 540.
    Screen::SetSize({1920, 1080});
    // Named wrongly, the scrim stays; with more parts than a name and its suffix, it goes. The text keeps to its edge
    // wherever the second part, or the second and third, name what the tutorial knows, and stays in the middle
    // elsewhere.
    for (const auto& [target, keepsScrim, isPlaced] :
         {Case{"WorldEntity_Nobody", true, false}, Case{"Look_WorldEntity_Nobody", true, false},
          Case{"WorldEntity_MostVulnerableEnemy_TargetArrow_Again", false, true},
          Case{"WorldEntity_Nobody_TargetArrow_Again", false, false},
          Case{"OldWorldEntity_MostVulnerableEnemy", true, true}}) {
        SCOPED_TRACE(target);
        // Each round queues one step and taps it away at the end, so the next round starts with
        // nothing left over and `Play` picks up the step just added.
        Add("Look", "TextHighlight", target)->AnchorVertical = "Bottom";
        Play();
        EXPECT_EQ(Ui.Find("FTUEPopup/BackgroundScrim")->Owner().IsActiveSelf(), keepsScrim);
        EXPECT_EQ(Ui.Find("FTUEPopup/Highlighted")->Owner().ChildCount(), 0) << "no widget of the screen is lifted";
        const Rect panel = Ui.Find("FTUEPopup/FtuePanel")->ScreenRect();
        if (isPlaced) {
            EXPECT_NEAR(panel.Min().y, 0, 0.5) << "at the bottom edge";
        } else {
            EXPECT_NEAR(panel.Center().y, 540, 0.5) << "in the middle";
        }
        Ui.TapAt({10, 10});
        EXPECT_EQ(StepAfterAMoment(), "");
    }
}

TEST_F(FTUEOverlayTest, AStepThatTheServedTablesCannotShowGivesWayToTheNextStep) {
    struct Case {
        std::string Control, Target, Delivery, Error;
    };
    // A card whose id the step-details table holds twice.
    const auto& cards = Game().Content().Table<Model::FTUEStepDetailsList>();
    // A second copy of a valid row makes the id "Round" ambiguous, so looking it up fails although
    // the card exists. The table is served as const, hence the cast.
    const_cast<Model::FTUEStepDetailsList&>(cards).Add(New<Model::FTUEStepDetails>(*cards.Get("Round")));
    for (const auto& [control, target, delivery, error] :
         {Case{"PopUp", "NoSuchCard", "FTUE", "NoSuchCard"}, Case{"PopUp", "Round", "FTUE", "Too many rows"},
          Case{"TextOnlyOrSo", "", "FTUE", "TextOnlyOrSo"}, Case{"TextOnly", "", "Spoken", "Spoken"},
          Case{"TextOnly", "", "1", "'1'"}}) {
        SCOPED_TRACE(error);
        // Each broken step is followed by a good one. The broken one must count as completed, log
        // exactly one error that names the cause and open no card, so that "Read" is current
        // within 0.6 seconds without any input. The delivery "1" shows that a number is not
        // accepted in place of a name.
        Add("Broken", control, target)->TextDeliveryType = delivery;
        Add("Read", "TextOnly");
        Play();
        EXPECT_EQ(StepAfterAMoment(), "Read");
        EXPECT_FALSE(IsOpen<FTUESingleStepPopup>() || IsOpen<FTUEMultiStepPopup>());
        EXPECT_EQ(Root().FTUEModelDynamic->CompletedFTUESteps->back(), "Broken");
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(error)));
        Ui.TapAt({10, 10});
        EXPECT_EQ(StepAfterAMoment(), "");
    }
}

TEST_F(FTUEOverlayTest, AUnitIsLitAndRaisedForOneStep) {
    // Collects the layer of every object below the unit's overlay, inactive ones included, in a
    // fixed walk order. Comparing the lists from before and after shows that each part got its own
    // layer back and not one common value.
    const auto layers = [] {
        List<int> all;
        Director().GetMostVulnerableEnemy()->UI->Owner().Walk(Inactive::Include,
                                                              [&](SceneObject& part) { all.Add(part.Layer()); });
        return all;
    };
    const List<int> before = layers();
    const MainCamera& rig = *MainCamera::Instance();
    const float depth = rig.FTUECamera->Depth, overlayDepth = rig.FTUEUIOverlayCamera->Depth;
    const auto scrim = rig.Camera->GetComponent<FTUEScrimPostProcess>();
    const auto step = Add("Look", "HighlightOnly", "WorldEntity_MostVulnerableEnemy_TargetArrow");
    // The runners switch the scrim on when the step starts and off when it ends, which is why it
    // must be disabled again at the end of the test.
    step->PreRunner = "EnablePostProcessScrim";
    step->PostRunner = "DisablePostProcessScrim";
    Play();
    Picture("FTUEPopup-Unit");

    EXPECT_THAT(layers(), testing::Each(Layers::Get("FTUEUIOverlay")));
    // Cameras with a greater depth draw later. The raised overlay has to lie above the popup's own
    // camera and the lit unit above both, or the popup would cover what the step points out.
    EXPECT_GT(rig.FTUEUIOverlayCamera->Depth, Popups().GetFromCache<FTUEPopup>()->Cameras.front()->Depth);
    EXPECT_GT(rig.FTUECamera->Depth, rig.FTUEUIOverlayCamera->Depth);
    ASSERT_TRUE(scrim->IsEnabled());
    EXPECT_NEAR(ShaderGlobals().GetFloat("_SCREENPOSNORMALIZEDX"),
                rig.Camera->WorldToViewport(scrim->Target()->Position()).x, 0.02);

    // The tap would be an attack, if it got through.
    const int actions = Battle().TurnActions.Count();
    // Aims a little above the unit's origin, at its body, where a tap would normally hit it. The
    // tap completes the step and must be used up by that, so the number of actions in the turn
    // stays the same.
    Ui.TapAt(rig.Camera->WorldToScreen(scrim->Target()->Position() + Axis::Up));
    EXPECT_EQ(StepAfterAMoment(), "");
    ASSERT_EQ(Battle().TurnActions.Count(), actions);
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(rig.FTUECamera->Depth, depth);
    EXPECT_EQ(rig.FTUEUIOverlayCamera->Depth, overlayDepth);
    EXPECT_FALSE(scrim->IsEnabled());
}

}  // namespace
}  // namespace Velmora
