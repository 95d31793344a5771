/*
 * Plays the player's own raid through its screen on the map: the fight, the ranking, the rewards,
 * the failure and the goal rows. The fixture first earns the raid by claiming an errand that
 * escalates, then opens the raid's screen and keeps its model, so a test begins with that screen
 * open. Tests change the model behind the screen or move the wall clock, then run some frames
 * before they read texts and widths. As the open screen is not drawn anew for such changes before
 * the raid ends, a test that needs them shown reopens it.
 */
#include "../map/MapTest.h"
#include "RaidBattle.h"
#include "engine/platform/WallClock.h"
#include "engine/text/RichText.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/panels/HVTEscalationPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/social/raid/HVTLeaderboardPopup.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

namespace WallClock = Engine::WallClock;
using Escalation = Model::TimedMissionProgress::EscalationTypes;
using std::chrono::milliseconds;

/// Begins at the screen of the player's own raid, into which an errand has just turned.
class RaidScreen : public Testing::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Enter();
        OpenMap();
        const auto errand = Errands().CurrentMissions[0];
        const List<int64_t> team{Root().CharacterInventoryDynamic->Inventory[4]->RefId};
        Game().Execute<Model::BeginTimedMissionCommand>(Root().Player, errand->RefId, team, Root().TimedMissionsDynamic,
                                                        Root().CharacterInventoryDynamic, Root().Cashier);
        // Prepares the escalation that the claim below has to bring: the steps after it wait for
        // HVTEscalationPopup and then need a raid's pin on the map.
        Errands().CurrentEscalationChange = 100;
        Errands().PreviousEscalationType = Escalation::Underfire;
        WallClock::Advance(milliseconds(errand->Duration));
        TapPin(Pins<AreaOfInterest>()[0]);
        Ui.Tap("MapInfoPopup/Claim");
        WaitForPopup<HVTEscalationPopup>();
        Ui.Tap("HVTEscalationPopup/Close");
        Headless.RunFor(1);

        _raid = Game().SocialMissionsController->GetHVTMission(Pins<MapHVTMission>()[0]->MissionId());
        TapPin(Pins<MapHVTMission>()[0]);
        WaitForPopup<HVTPopup>();
    }

    /// Pictures the result under the name, when one is given.
    void FightOnce(std::string_view result = {}) {
        Ui.Tap("HVTPopup/StartButton");
        const auto tray = WaitForPopup<TeamSelectionPopup3D>()->Owner().FindDescendant("Roster");
        // Slots are named from 1 while the roster's children count from 0: the first round taps
        // Slot1 and the card of child 0, the last one Slot3 and the card of child 2.
        for (int slot = 0; slot < 3; ++slot) {
            Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
            Ui.Tap(tray->Child(slot).FindChild("Card"));
        }
        Ui.Tap("TeamSelectionPopup3D/Start");
        WaitUntil([] { return Combat::CombatVisualization::Instance() && !IsOpen<LoadingScreen>(); }, "the battle");
        // A round is a strike, if an attacker is waiting for one, and a second of play. The limit
        // of 300 rounds leaves a battle that does not finish, so that the checks below fail
        // instead of the test hanging.
        for (int second = 0; second < 300 && !IsOpen<MissionEndPopup>(); ++second) {
            Testing::StrikeIfAsked(Headless);
            Headless.RunFor(1);
        }
        // A raid tells its result on its own panel, in place of the banners of other battles.
        Headless.RunFor(1);
        // Either outcome is accepted here: the panel has to show the container that matches it and
        // hide the other. A test that needs a victory checks for it itself.
        const bool victory = Root().Combat->Victory;
        EXPECT_FALSE(Ui.IsShown("MissionEndPopup/VictoryRoot"));
        EXPECT_FALSE(Ui.IsShown("MissionEndPopup/DefeatRoot"));
        EXPECT_EQ(Ui.IsShown("RaidPanel/HvtVictoryContainer"), victory);
        EXPECT_EQ(Ui.IsShown("RaidPanel/HvtDefeatContainer"), !victory);
        if (!result.empty()) Picture(result);
        WaitUntil(
            [this] {
                // The condition itself taps whenever the button can be tapped, so it does not
                // matter how many taps the way back takes.
                if (Ui.CanTap("MissionEndPopup/Continue")) Ui.Tap("MissionEndPopup/Continue");
                return IsOpen<HVTPopup>();
            },
            "the way back");
        Headless.RunFor(2);
    }

    // Looks the row up at each call, so it can still be used after Reopen has closed and opened
    // the screen. Goals count from 0.
    Engine::SceneObject& GoalRow(int goal) const {
        return Ui.Find("HVTPopup/MissionGoalContainer")->Owner().Child(goal);
    }

    /// The screen is drawn at its opening, and again only once the raid has ended.
    void Reopen() {
        Ui.Tap("HVTPopup/Close");
        // Without this wait, the popup that is still closing could be taken for the new one.
        WaitUntil([] { return !IsOpen<HVTPopup>(); }, "the close");
        TapPin(Pins<MapHVTMission>()[0]);
        WaitForPopup<HVTPopup>();
        Headless.RunFor(0.5);
    }

    // The search stays inside one row, since the rows have labels of the same name, such as
    // NarrowModeWinner.
    std::string TextIn(int goal, const std::string& name) const {
        return GoalRow(goal).FindDescendant(name)->GetComponent<Engine::Label>()->Text();
    }

    // The model that the game itself uses for the raid on the first pin, not a copy: what a test
    // writes here reaches the game's own screens.
    Shared<Model::HVTMissionSharedModel> _raid;
};

// The raid's screen comes without a motion of its own, and leaves behind the transition of its type; its ranking comes
// and goes without one.
TEST_F(RaidScreen, TheScreenAndItsRankingStandStill) {
    Ui.Tap("HVTPopup/Close");
    WaitUntil([] { return !IsOpen<HVTPopup>(); }, "the close");
    const auto pin = Pins<MapHVTMission>()[0];
    View().FocusToPosition(pin->Owner().LocalPosition());
    Headless.RunFor(2.5);
    Ui.Tap(*pin->Owner().FindDescendant("Pin"));
    ExpectWholeOnceShown("HVTPopup");
    Ui.WaitFor("HVTPopup/Ranking");
    Ui.Tap("HVTPopup/Ranking");
    ExpectWholeOnceShown("HVTLeaderboardPopup");
    ExpectGoneOnceClosed("HVTLeaderboardPopup");
}

TEST_F(RaidScreen, BeforeAnyBattleTheRankingListsOnlyItsOwner) {
    Ui.Tap("HVTPopup/Ranking");
    WaitForPopup<HVTLeaderboardPopup>();
    EXPECT_EQ(Ui.Find("HVTLeaderboardPopup/Ranking/Items")->Owner().ChildCount(), 1);
    Picture("HVTLeaderboardPopup-Empty");
}

TEST_F(RaidScreen, ARaidIsFoughtRankedClaimedAndCleared) {
    // Lowered before the battle starts, so that three fighters can win within the rounds that
    // FightOnce allows.
    for (auto& target : _raid->Targets) target.MaxHealth = 50;
    FightOnce("MissionEndPopup-RaidVictory");
    ASSERT_TRUE(_raid->IsCompleted());
    Picture("HVTPopup");
    Ui.Tap("HVTPopup/Ranking");
    WaitForPopup<HVTLeaderboardPopup>();
    Picture("HVTLeaderboardPopup");
    Ui.Tap("HVTLeaderboardPopup/Close");

    // StartButton changes its task with the state of the raid: it led into the battle above, now
    // it claims the rewards, and the tap after that removes the finished raid and closes the
    // screen.
    Ui.Tap("HVTPopup/StartButton");
    WaitForPopup<RewardPopup>()->Close();
    EXPECT_FALSE(_raid->HasRewardsToClaim(Game().Pipeline->PublicId()));

    Ui.Tap("HVTPopup/StartButton");
    Headless.RunFor(2);
    EXPECT_FALSE(IsOpen<HVTPopup>());
    EXPECT_TRUE(Root().SocialMissonsModelDynamic->HighValueTargetMissions.empty());
}

TEST_F(RaidScreen, AFailureIsFinalOnlyAfterTheDelay) {
    // The raid's time runs from StartTime, so setting it to now makes the raid end one Duration
    // later.
    _raid->StartTime = Game().Pipeline->Time();
    Ui.Tap(Ui.Find("HVTPopup/MissionGoalContainer")->Owner().Child(0));
    Headless.RunFor(0.5);
    WallClock::Advance(milliseconds(_raid->Duration));
    Headless.RunFor(0.1);
    // The time is up, yet no failure is told; the ten minutes that follow are enough to make it
    // final.
    EXPECT_EQ(Ui.TextOf("HVTPopup/StatusInfo"), "Waiting for the last reports…");

    WallClock::Advance(std::chrono::minutes(10));
    Headless.RunFor(0.1);
    Ui.Tap(Ui.Find("HVTPopup/MissionGoalContainer")->Owner().Child(0));
    Headless.RunFor(0.5);
    Picture("HVTPopup-Failed");
    EXPECT_TRUE(Ui.IsShown("HVTPopup/MissionFailedIndicator"));
}

TEST_F(RaidScreen, ARaidThatStartsWhileItsScreenIsOpenMovesOnlyTheClockUntilItEnds) {
    const std::string start = Texts().GetText("LOC_UI_MISSION_START");
    ASSERT_EQ(Ui.TextOf("HVTPopup/StartButton"), start);
    _raid->StartTime = Game().Pipeline->Time();
    WallClock::Advance(std::chrono::minutes(30));
    Headless.RunFor(0.5);
    EXPECT_EQ(Ui.TextOf("HVTPopup/StartButton"), start);
    // The expected text is made from the model at the same moment: Duration less the 30 minutes
    // that have passed.
    EXPECT_EQ(Ui.TextOf("HVTPopup/TimeLeft"), UXHelpers::FormatTime(_raid->TimeRemaining(Game().Pipeline->Time())));

    // The 30 minutes and this remainder add up to the whole Duration. A raid shorter than 30
    // minutes would make this step negative.
    WallClock::Advance(milliseconds(_raid->Duration) - std::chrono::minutes(30));
    Headless.RunFor(0.1);
    EXPECT_EQ(Ui.TextOf("HVTPopup/StartButton"), Texts().GetText("LOC_UI_BUTTON_CLOSE"));
    EXPECT_EQ(Ui.TextOf("HVTPopup/StatusInfo"), Texts().GetText("LOC_UI_HVT_WAITING_RESULTS"));
}

TEST_F(RaidScreen, AStartThatIsNeverAnsweredLeadsBackToTheMap) {
    // A raid that the service does not know, whose start it cannot answer.
    const auto lost = New<Model::HVTMissionSharedModel>(*_raid);
    Popups().Close<HVTPopup>();
    // Opened directly with the copy, because the pin on the map leads to the raid that the service
    // knows.
    Open<TeamSelectionPopup3D>([&](auto& popup) { popup.Init(lost); });
    FillTeam(1);
    Ui.Tap("TeamSelectionPopup3D/Start");
    Headless.RunFor(2.5);
    ASSERT_TRUE(IsOpen<LoadingScreen>());
    EXPECT_EQ(Game().GetLoadingState(), Texts().GetText("LOC_HVT_SYNC{time}", 2));
    WaitUntil([] { return IsOpen<MapPopup>() && !IsOpen<LoadingScreen>(); }, "the way back to the map");
    EXPECT_FALSE(IsOpen<TeamSelectionPopup3D>());
    EXPECT_FALSE(Root().Combat);
    TakeErrors();
}

TEST_F(RaidScreen, AGoalRowWidensOnlyAtRestAndNarrowsTheOthers) {
    const auto width = [this](int goal) { return GoalRow(goal).GetComponent<Engine::Widget>()->Sizing().Width.Value; };
    const float narrow = width(0);
    Ui.Tap(GoalRow(0));
    Headless.RunFor(0.1);
    const float halfway = width(0);
    EXPECT_GT(halfway, narrow);
    // This tap has to be ignored: if it counted, the row would turn back and not be wider than
    // halfway a second later.
    Ui.Tap(GoalRow(0));  // while it widens
    Headless.RunFor(1);
    const float wide = width(0);
    EXPECT_GT(wide, halfway);

    Ui.Tap(GoalRow(1));
    Headless.RunFor(0.05);
    EXPECT_LT(width(0), wide);
    EXPECT_GT(width(1), narrow);
    // The row narrows in 0.2 s and widens in 0.3 s.
    Headless.RunFor(0.2);
    // 0.05 and 0.2 seconds make 0.25 since the tap, past the 0.2 of the narrowing but short of the
    // 0.3 of the widening. So row 0 is back at its exact width while row 1 is still on its way.
    EXPECT_EQ(width(0), narrow);
    EXPECT_LT(width(1), wide);
    Headless.RunFor(1);
    EXPECT_EQ(width(0), narrow);
    EXPECT_EQ(width(1), wide);
    Picture("HVTPopup-Goal");

    Ui.Tap(GoalRow(1));
    Headless.RunFor(1);
    for (int goal = 0; goal < 2; ++goal) EXPECT_EQ(width(goal), narrow) << goal;
}

TEST_F(RaidScreen, GoalRowsNameWhoReachedThemAsWrittenAndUnknownPlayersAsDots) {
    using GoalId = Model::HVTMissionSharedModel::GoalId;
    const Guid me = Game().Pipeline->PublicId();
    const Guid known = Guid::NewGuid(), unknown = Guid::NewGuid();
    const auto record = New<PlayerDataInfoDiscovery>();
    record->PlayerId = known;
    // The tags in the name tell whether a label shows a name as written or obeys it as markup.
    record->PlayerName = "<b>Vex</b>";
    Game().PlayerInfoController->CacheInfo(known, record);
    const auto mine = New<PlayerDataInfoDiscovery>();
    mine->PlayerId = me;
    mine->PlayerName = "Marlow";
    Game().PlayerInfoController->CacheInfo(me, mine);

    _raid->Participants.Set(me, New<Model::HVTMissionSharedModel::Participant>());
    for (const Guid id : {known, unknown})
        _raid->Participants.Add(id, New<Model::HVTMissionSharedModel::Participant>());
    _raid->Participants.At(known)->SpecialGoalsCompleted = List<GoalId>{GoalId::Raid_FinalBlow};
    // Credited as 5, 30 and 10, which is not the order of the ranking, so the score list has to
    // sort them into 30, 10 and 5.
    _raid->ContributeToMission(me, {5});
    _raid->ContributeToMission(known, {30});
    _raid->ContributeToMission(unknown, {10});
    // Fixes which goal each of these rows stands for, as the checks below go by the row's index.
    _raid->MissionsGoals[0].GoalID = GoalId::Raid_Wound;
    _raid->MissionsGoals[1].GoalID = GoalId::Raid_MostDamage;
    _raid->MissionsGoals[2].GoalID = GoalId::Raid_FinalBlow;
    _raid->StartTime = Game().Pipeline->Time();
    Reopen();
    // All three participants have dealt damage, so the row counts 2 others beside the player.
    EXPECT_EQ(TextIn(0, "NarrowModeWinner"), Texts().GetText("LOC_UI_HVT_COMPLETORS_YOU{count}", 2));
    EXPECT_EQ(TextIn(2, "NarrowModeWinner"), "<b>Vex</b>");

    Ui.Tap(GoalRow(0));
    Headless.RunFor(1);
    // This label does read markup, as the colour tag shows, so the other player's name has to be
    // escaped here. The player's own name comes first, and the participant without a record ends
    // the list as dots.
    EXPECT_EQ(TextIn(0, "ClincherList"),
              R"(<color="white">Marlow</color>,)" + Engine::EscapeRichText("<b>Vex</b>") + ",...");

    Ui.Tap(GoalRow(1));
    Headless.RunFor(1);
    Picture("HVTPopup-Scores");
    const Handle<Engine::SceneObject> table = GoalRow(1).FindDescendant("ScoreListContainer");
    const auto line = [&](int i) {
        return table->Child(i).GetComponentsInChildren<Engine::Label>().Select(
            [](const auto& label) { return label->Text(); });
    };
    EXPECT_EQ(line(0), (List<std::string>{"1", "<b>Vex</b>", "30"}));
    EXPECT_EQ(line(1), (List<std::string>{"2", "...", "10"}));
    EXPECT_EQ(line(2), (List<std::string>{"3", "Marlow", "5"}));
    // The table holds a fourth line, which stays hidden as there are just three participants.
    EXPECT_FALSE(table->Child(3).IsActiveInHierarchy());

    Ui.Tap("HVTPopup/Ranking");
    const auto ranking = WaitForPopup<HVTLeaderboardPopup>()->Owner().FindDescendant("Items");
    Headless.RunFor(1);
    EXPECT_EQ(Ui.TextOf(ranking->Child(0).FindChild("Name")), "<b>Vex</b>");
    // The ranking shows a player's name as the record brings it, blank for one whom discovery does not know.
    EXPECT_EQ(Ui.TextOf(ranking->Child(1).FindChild("Name")), "");
}

}  // namespace
}  // namespace Velmora
