#include <gmock/gmock.h>

#include "PlayTest.h"

#include <map>
#include <set>

#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/Button.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/location/street/CharacterNode.h"
#include "game/location/street/LocationController.h"
#include "game/map/MapPopup.h"
#include "game/map/camera/MapCamera.h"
#include "game/map/panels/HVTEscalationPopup.h"
#include "game/map/pins/MapPins.h"
#include "game/map/pins/MissionPins.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/underfire/UnderfireMissionPopup.h"
#include "game/shell/camera/MainCamera.h"
#include "game/social/raid/HVTPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/PlayerModel.h"

namespace Testing {
namespace {

using namespace Velmora;
using Escalation = Model::TimedMissionProgress::EscalationTypes;

/// From an empty data folder through the tutorial, a case and every kind of mission, and onto every screen that the
/// street's buttons lead to, by pointer alone and with restarts between. Each screen leaves a picture the first time it
/// is on top, and a logged error, a label cut short or a missing text fails the test.
class PlayThroughTest : public PlayTest {
protected:
    void PickAndStart(int size) {
        WaitForPopup<TeamSelectionPopup3D>();
        const Engine::SceneObject& roster = Ui.Find("TeamSelectionPopup3D/Roster")->Owner();
        for (int slot = 0; slot < std::min(size, roster.ChildCount()); ++slot) {
            Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
            Ui.Tap(roster.Child(slot).FindChild("Card"));
        }
        Headless.RunFor(0.5);
        Look();
        Ui.Tap(Ui.CanTap("TeamSelectionPopup3D/Start") ? "TeamSelectionPopup3D/Start"
                                                       : "TeamSelectionPopup3D/StartFree");
        Headless.RunFor(1);
    }

    void RestartInTheStreet() {
        Restart();
        WaitUntilLanded();
        WaitUntil(IsInTheStreet, "the street after a restart");
        Headless.RunFor(1);
    }

    // The parts of the play

    void PlayTheTutorial() {
        // Quits at every fifth new step, and goes on after the restart.
        std::set<std::string> prompts;
        Tutor.OnPrompt = [&](const std::string& prompt) {
            if (!prompts.insert(prompt).second || prompts.size() % 5 != 0) return true;
            Restart();
            WaitUntilLanded();
            return false;
        };
        StartNewPlayer();
        ASSERT_NO_FATAL_FAILURE(Tutor.PlayToTheEnd());
        WaitUntil(IsInTheStreet, "the street after the tutorial");
        EXPECT_GT(int(prompts.size()), 10);
    }

    void Patrol() {
        const auto givers = LocationController::Instance()->GetComponentsInChildren<CharacterNode>().Where(
            [](const auto& slot) { return slot->Occupied && slot->SoloClue(); });
        ASSERT_FALSE(givers.empty());
        const auto eye = MainCamera::Instance()->Position();
        const auto distance = [&](const auto& giver) { return std::abs(giver->Owner().Position().x - eye.x); };
        const auto giver = std::ranges::min(givers, {}, distance);
        Ui.TapAt(MainCamera::Instance()->Camera->WorldToScreen(giver->Owner().Position() + Engine::Axis::Up));
        WaitForPopup<LocationCharacterPopup>();
        Look();
        Ui.Tap("LocationCharacterPopup/Continue");
        PickAndStart(3);
        WaitUntil([] { return IsOpen<MissionEndPopup>() || Combat::CombatVisualization::Instance(); }, "the patrol");
        GoToTheStreet("a patrol");
    }

    void CloseACase() {
        GiveCharacter("0023_Character_ContessaVey", 25, 5);
        GiveCharacter("0035_Character_Nocturne", 25, 5);
        const int32_t current = Cases().CurrentCaseId;
        for (int step = 0; step < 2000 && Cases().CurrentCaseId == current; ++step) {
            DoWhatTheScreenAsks();
            Headless.RunFor(0.3);
            Look();
        }
        ASSERT_GT(Cases().CurrentCaseId, current) << "stuck under " << TopName();
        GoToTheStreet("the end of a case");
    }

    MapPopup& OpenTheMap() {
        Ui.Tap("StreetHUD/MapButton");
        const auto map = WaitForPopup<MapPopup>();
        Look();
        return *map;
    }

    void EnterADungeon() {
        OpenTheMap();
        Ui.Tap("MapPopup/Foundry/Pin");
        WaitUntil([this] { return Ui.CanTap("DailyDungeonListPopup/Dungeons"); }, "the dungeons");
        Ui.Tap(Ui.Find("DailyDungeonListPopup/Dungeons")->Owner().Child(0));
        Headless.RunFor(0.3);
        Ui.Tap("DailyDungeonListPopup/Confirm");
        PickAndStart(4);
        WaitUntil([] { return bool(Combat::CombatVisualization::Instance()); }, "the dungeon's battle");
        GoToTheStreet("a dungeon");
    }

    /// A timed mission, sent, rushed and collected, that escalates as the player is told it may: into a raid, or an
    /// attack that calls for support.
    void RunAnErrand(Escalation into) {
        MapPopup& map = OpenTheMap();
        Errands().CurrentEscalationChange = 100;
        Errands().PreviousEscalationType =
            into == Escalation::Underfire ? Escalation::HighValueTarget : Escalation::Underfire;
        TapPin(map, *map.GetComponentInChildren<MapPins>()->All<AreaOfInterest>().front());
        Ui.WaitFor("MapInfoPopup/Send");
        Look();
        Ui.Tap("MapInfoPopup/Send");
        PickAndStart(1);
        Ui.WaitFor("MapInfoPopup/Rush");
        Ui.Tap("MapInfoPopup/Rush");
        Ui.WaitFor("MapInfoPopup/Claim");
        Ui.Tap("MapInfoPopup/Claim");
        into == Escalation::Underfire ? HoldOut(map) : RaidTheTarget(map);
        GoToTheStreet("an errand");
    }

    void RaidTheTarget(MapPopup& map) {
        WaitForPopup<HVTEscalationPopup>();
        Look();
        // What the errand brought, as a new level, comes too.
        WaitUntil(
            [this] {
                if (TopName() == "StreetHUD") return true;
                TapAWayOut();
                Headless.RunFor(0.3);
                return false;
            },
            "the map to clear");
        Headless.RunFor(1);
        TapPin(map, *map.GetComponentInChildren<MapPins>()->All<MapHVTMission>().front());
        WaitForPopup<HVTPopup>();
        Look();
        Ui.Tap("HVTPopup/StartButton");
        PickAndStart(3);
        WaitUntil([] { return bool(Combat::CombatVisualization::Instance()); }, "the raid's battle");
        GoToTheStreet("a raid");
    }

    void HoldOut(MapPopup& map) {
        WaitForPopup<UnderfireMissionPopup>();
        Ui.WaitFor("UnderfireMissionPopup/Start");
        Ui.Tap("UnderfireMissionPopup/Start");
        Ui.WaitFor("UnderfireMissionPopup/Call");
        Ui.Tap("UnderfireMissionPopup/Call");
        Headless.RunFor(0.5);
        Look();
        Engine::WallClock::Advance(std::chrono::hours(12));
        // The screen shows the mission as it was when it was built; opened again, it is over.
        Ui.Tap("UnderfireMissionPopup/Close");
        Headless.RunFor(0.5);
        TapPin(map, *map.GetComponentInChildren<MapPins>()->All<MapUnderfireMission>().front());
        Ui.WaitFor("UnderfireMissionPopup/Collect");
        Ui.Tap("UnderfireMissionPopup/Collect");
        WaitForPopup<RewardPopup>();
    }

    /// Brings it into view first, as a drag would, since it may lie anywhere.
    void TapPin(MapPopup& map, const Engine::Component& pin) {
        map.GetComponentInChildren<MapCamera>()->FocusToPosition(pin.Owner().LocalPosition());
        Headless.RunFor(2.5);
        Ui.Tap(*pin.Owner().FindDescendant("Pin"));
        Headless.RunFor(0.8);
    }

    static Model::TimedMissionModel& Errands() { return *Root().TimedMissionsDynamic; }

    /// Every button of the street's bars, and on each screen that one opens every button but its way out, once; of
    /// those that repeat, as in a list, the first two.
    void VisitEveryScreen() {
        const auto buttons = [](const Engine::SceneObject& screen) {
            List<Handle<Engine::Button>> found;
            std::map<std::string, int> named;
            for (const auto& button : screen.GetComponentsInChildren<Engine::Button>()) {
                if (++named[button->Owner().Name()] <= 2) found.Add(button);
            }
            return found;
        };
        for (const auto& hudButton : buttons(Popups().FindTopmostPopup()->Owner())) {
            if (!hudButton || !IsInTheStreet() || !Ui.CanTap(*hudButton)) continue;
            const std::string name = hudButton->Owner().Name();
            Ui.Tap(*hudButton);
            Headless.RunFor(1);
            if (const std::string screen = TopName(); screen != "StreetHUD") {
                Look();
                for (const auto& inner : buttons(Popups().FindTopmostPopup()->Owner())) {
                    if (TopName() != screen || !inner || !Ui.CanTap(*inner)) continue;
                    Ui.Tap(*inner);
                    Headless.RunFor(1);
                    Look();
                    for (int tries = 0; tries < 20 && TopName() != screen && !IsInTheStreet(); ++tries) {
                        TapAWayOut();
                        Headless.RunFor(0.5);
                    }
                }
            }
            GoToTheStreet(name);
        }
    }
};

TEST_F(PlayThroughTest, GoesEverywhereByPointerFromAnEmptyDataFolder) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    ASSERT_NO_FATAL_FAILURE(Patrol());

    // Past the tutorial, every feature opens at a level that only hours of play would reach.
    Change([](auto&) { Root().Player->Level = VeteranLevel; });
    RestartInTheStreet();
    ASSERT_NO_FATAL_FAILURE(CloseACase());

    RestartInTheStreet();
    ASSERT_NO_FATAL_FAILURE(EnterADungeon());
    ASSERT_NO_FATAL_FAILURE(RunAnErrand(Escalation::Underfire));
    ASSERT_NO_FATAL_FAILURE(RunAnErrand(Escalation::HighValueTarget));

    RestartInTheStreet();
    ASSERT_NO_FATAL_FAILURE(VisitEveryScreen());
    // Screens that a single button leads to.
    for (const char* screen :
         {"TimedMissionListPopup", "GuildBrowsingPopup", "InboxPopup", "ChatPopup", "LeaderboardPopup"})
        EXPECT_TRUE(Seen.contains(screen)) << screen;
    RestartInTheStreet();

    std::cout << Format("{0} screens seen:", int(Seen.size()));
    for (const std::string& screen : Seen) std::cout << ' ' << screen;
    std::cout << '\n';
    EXPECT_GT(int(Seen.size()), 25);
}

}  // namespace
}  // namespace Testing
