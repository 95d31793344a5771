/*
 * Plays timed missions on the open map from offer to reward, and checks what the panel, the pins,
 * the HUD, the sounds and the popups that follow show at each stage. The fixture keeps one errand
 * in Mission, and its helpers act on whichever errand that holds, so a test reassigns it to play
 * another. Time moves in two steps: WallClock::Advance jumps the clock, then Headless.RunFor or a
 * wait runs the frames in which the game reacts. CurrentEscalationChange decides, before a claim,
 * whether it pays out plainly or escalates into a raid or an Underfire mission. The escalation
 * tests claim through FinishEscalatingTo and check with ExpectTheWholeMapWithoutTheMission that
 * the map works again.
 */
#include <gmock/gmock.h>

#include "MapTest.h"
#include "client/media/audio/AudioEventManager.h"
#include "engine/platform/WallClock.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/panels/HVTEscalationPopup.h"
#include "game/missions/events/EventsPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionActions.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/missions/underfire/UnderfireMissionPopup.h"
#include "game/shell/KillswitchManager.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/rewards/RewardPopup.h"
#include "game/ux/widgets/LoadingIndicator.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/player/PlayerModel.h"

namespace {

using namespace Engine;
using namespace Velmora;
using namespace std::chrono_literals;
using testing::Contains;
using Escalation = Model::TimedMissionProgress::EscalationTypes;

struct TimedMissionPanel : Testing::MapTest {
    // Shared with the model: writing its Duration or ExpirationTime changes the running game, and
    // it can still be read here after the errand has been collected or replaced.
    Shared<Model::TimedMissionProgress> Mission;

    void SetUp() override {
        MapTest::SetUp();
        Enter();
        OpenMap();
        Mission = Errands().CurrentMissions[0];
    }

    // Starts Mission by command, past the panel and the team popup. It needs an errand that has
    // not been started and at least two characters in the inventory, since the team is the one at
    // index 1.
    void SendTeam() {
        const List<int64_t> team{Root().CharacterInventoryDynamic->Inventory[1]->RefId};
        Game().Execute<Model::BeginTimedMissionCommand>(Root().Player, Mission->RefId, team,
                                                        Root().TimedMissionsDynamic, Root().CharacterInventoryDynamic,
                                                        Root().Cashier);
    }

    // Matches the mission object itself, not its RefId. Callers tap or dereference the result
    // unchecked, so the pin has to be on the map.
    static Handle<AreaOfInterest> PinOf(const Shared<Model::TimedMissionProgress>& mission) {
        return Pins<AreaOfInterest>().Find([&](const auto& pin) { return pin->GetMission() == mission; });
    }

    /// Up to the tap that collects it.
    void FinishEscalatingTo(Escalation kind) {
        SendTeam();
        // 100 makes the coming claim escalate; tests that want plain rewards set 0 instead.
        Errands().CurrentEscalationChange = 100;
        // The kind is steered through the previous one, as the two take turns: to get Underfire,
        // the last escalation is set to HighValueTarget, and the other way round.
        Errands().PreviousEscalationType =
            kind == Escalation::Underfire ? Escalation::HighValueTarget : Escalation::Underfire;
        // Duration is in milliseconds. The jump has to come before the tap on the pin, so that the
        // panel opens with Claim and not with the time remaining.
        WallClock::Advance(std::chrono::milliseconds(Mission->Duration));
        TapPin(PinOf(Mission));
        Ui.Tap("MapInfoPopup/Claim");
        // A failed ASSERT_EQ returns from this helper only, which is why it has to return void;
        // the calling test runs on.
        ASSERT_EQ(Mission->EscalationType, kind);
    }

    /// The interface's sounds that are playing now.
    static List<std::string> InterfaceSounds() {
        return Kestrix::Sdk::Audio::AudioEventManager::Instance()
            ->PlayingEvents()
            .Select([](const auto& event) { return event->DefinitionID; })
            .Where([](const std::string& name) { return name.starts_with("Common/UI/"); });
    }

    void ExpectTheWholeMapWithoutTheMission() {
        // Leaves popups that were just told to close a second to go, so call this right after the
        // tap that closes them.
        Headless.RunFor(1);
        EXPECT_FALSE(IsOpen<MapInfoPopup>());
        // Equal counts mean that no pin of any kind is still hidden, as pins may be while a panel
        // or an escalation has the map.
        EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());
        EXPECT_FALSE(Pins<AreaOfInterest>().Any([&](const auto& pin) { return pin->GetMission() == Mission; }));
        // Stricter than being shown: a popup lying over the HUD leaves the button visible but out
        // of reach.
        EXPECT_TRUE(Ui.CanTap("StreetHUD/MapButton"));
    }
};

TEST_F(TimedMissionPanel, IsSentRushedAndCollected) {
    Map().MoveToAreaOfInterest(Mission->RefId);
    WaitForPopup<MapInfoPopup>();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Title"), Format("Area of Interest: {0}", Mission->RefId));
    Picture("MapInfoPopup-Offer");
    // Kept from the offer, to compare with the running state, whose content differs in the same
    // panel.
    const Rect close = Ui.Find("MapInfoPopup/Close")->ScreenRect();
    Ui.Tap("MapInfoPopup/Send");
    EXPECT_THAT(InterfaceSounds(), testing::ElementsAre("Common/UI/UI_OpenPopUp"));
    WaitForPopup<TeamSelectionPopup3D>();
    FillTeam(1);
    Ui.WaitFor("TeamSelectionPopup3D/StartFree");
    Ui.Tap("TeamSelectionPopup3D/StartFree");
    Ui.WaitFor("MapInfoPopup/Rush");
    Headless.RunFor(0.5);
    Picture("MapInfoPopup-Running");
    EXPECT_NEAR(Ui.Find("MapInfoPopup/Close")->ScreenRect().Y, close.Y, 0.5) << "the close button stays where it was";
    // 25 hours and 30 seconds, in milliseconds. Without the whole day 1 hour and 0 minutes remain,
    // hence 01:00. The 30 seconds cover the time already run since the start; with exactly 25
    // hours, 24:59:59 would be left and the text would read 00:59. The real duration is kept for
    // later.
    const int64_t duration = std::exchange(Mission->Duration, (25 * 3600 + 30) * 1000);
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Remaining/Value"), "01:00") << "whole days are not counted";
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Remaining/Name"), "Back in (hh:mm)") << "the caption says what 01:00 is";
    // In the last minute the count names its own units, and the caption no longer speaks of hours.
    Mission->Duration = Game().Pipeline->Time() - Mission->StartTime + 45'500;
    // The time already elapsed plus 45,500 ms leaves 45.5 seconds. The half second absorbs the
    // frame run here, so the value still reads 45s when fractions are dropped.
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Remaining/Value"), "45s");
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Remaining/Name"), "Back in");
    Picture("MapInfoPopup-LastMinute");
    Mission->Duration = duration;
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Remaining/Name"), "Back in (hh:mm)");

    Ui.Tap("MapInfoPopup/Rush");
    EXPECT_TRUE(Mission->IsRushed);
    EXPECT_THAT(InterfaceSounds(), testing::ElementsAre("Common/UI/UI_Purchase"));
    Headless.RunFor(0.3);
    Picture("MapInfoPopup-Finished");

    const auto cash = [] {
        return Root().Cashier->GetCurrencyAmount(Model::CurrencyType::Cash, Game().Pipeline->Time());
    };
    // Read after the rush, so that whatever the rush costs stays out of the comparison with the
    // balance after the claim.
    const int32_t before = cash();
    // Keeps the claim from escalating, so that it ends in rewards.
    Errands().CurrentEscalationChange = 0;
    // ElementsAre accepts exactly one sound, so the purchase has to fall silent before the claim
    // makes its own.
    WaitUntil([] { return InterfaceSounds().empty(); }, "the rush's tick to end");
    Ui.Tap("MapInfoPopup/Claim");
    EXPECT_THAT(InterfaceSounds(), testing::ElementsAre("Common/UI/UI_CollectObject"));
    WaitUntil([] { return !IsOpen<MapInfoPopup>(); }, "the rewards");
    EXPECT_GT(cash(), before);
    ExpectTheWholeMapWithoutTheMission();

    // Its close button and the space beside it close it with the closing tick.
    for (const char* close : {"MapInfoPopup/Close", "MapInfoPopup/Outside"}) {
        // The errand's pin is gone by now, but a location's pin opens the same popup.
        TapPin(Pins<MapLocation>()[0]);
        WaitForPopup<MapInfoPopup>();
        // Lets any sound of the opening end, so that the closing tick is the only one in the list.
        Headless.RunFor(1);
        Ui.Tap(close);
        EXPECT_THAT(InterfaceSounds(), testing::ElementsAre("Common/UI/UI_ClosePopUp")) << close;
        WaitUntil([] { return !IsOpen<MapInfoPopup>(); }, close);
    }
}

// The labels are compared with each other and not with fixed words, so the wording may change as
// long as it changes on every screen.
TEST_F(TimedMissionPanel, NamesEachActWithOneVerbOnEveryScreenThatOffersIt) {
    SendTeam();
    // Opens the first errand's panel, reads the button's label and closes the panel again, so the
    // map is free for the next step.
    const auto onTheMap = [&](std::string_view button) {
        TapPin(Pins<AreaOfInterest>()[0]);
        const std::string verb = Ui.TextOf(Format("MapInfoPopup/{0}", button));
        Ui.Tap("MapInfoPopup/Close");
        Headless.RunFor(0.5);
        return verb;
    };
    // Searched afresh at each call, and finds the first card's button. The list must have been
    // opened before, since the popup comes from the cache.
    const auto cardAction = [] {
        return Popups().GetFromCache<TimedMissionListPopup>()->Owner().FindDescendant("Action");
    };

    const std::string rush = onTheMap("Rush");
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    EXPECT_EQ(Ui.TextOf(*cardAction()), rush);
    Ui.Tap(*cardAction());
    // Also proves that the first card belongs to Mission. The same button now offers to collect,
    // which the next line reads.
    ASSERT_TRUE(Mission->IsRushed);
    const std::string collect = Ui.TextOf(*cardAction());
    Ui.Tap("TimedMissionListPopup/Close");
    Headless.RunFor(0.8);
    EXPECT_EQ(onTheMap("Claim"), collect);

    // The events popup offers the same rewards, and the popup that the list shows them in hands them over.
    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    Ui.Tap("EventsPopup/TimedTab");
    Headless.RunFor(0.3);
    // Holds only the labels of buttons that are shown; entries without one are skipped. Other
    // events may offer other acts, so the collecting verb need only be among them.
    List<std::string> offers;
    for (const auto& entry : Ui.Find("EventsPopup/Timed")->Owner().Children()) {
        if (const auto go = entry->FindDescendant("Go"); go && Ui.IsShown(*go)) offers.Add(Ui.TextOf(*go));
    }
    EXPECT_THAT(offers, Contains(collect));
    Ui.Tap("EventsPopup/Close");
    Headless.RunFor(0.5);
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    Errands().CurrentEscalationChange = 0;
    Ui.Tap(*cardAction());
    WaitForPopup<RewardPopup>();
    EXPECT_EQ(Ui.TextOf("RewardPopup/Claim"), collect);
}

TEST_F(TimedMissionPanel, AnErrandCollectedOrReplacedFromTheListLeavesTheOpenMapAtItsNextCheck) {
    int checks = 0;
    // Each Is yields 0 or 1, and one check by the map runs both commands, so it adds 2. The
    // handler captures a local by reference and must be removed before the test ends.
    const auto counting = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        checks += command.Is<Model::CheckSoloCluesCommand>() + command.Is<Model::CheckEvidencePlacementsCommand>();
    });
    const auto hasPin = [](int64_t refId) {
        return Pins<AreaOfInterest>().Any([&](const auto& pin) { return pin->GetMission()->RefId == refId; });
    };
    SendTeam();
    WallClock::Advance(std::chrono::milliseconds(Mission->Duration));
    Headless.RunFor(0.5);
    // Drops whatever the clock jump above set off, so that only checks made while the list is in
    // use are counted.
    checks = 0;
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    Errands().CurrentEscalationChange = 0;
    Ui.Tap(*Popups().GetFromCache<TimedMissionListPopup>()->Owner().FindDescendant("Action"));
    WaitForPopup<RewardPopup>();
    Ui.Tap("RewardPopup/Claim");
    Headless.RunFor(1);
    Ui.Tap("TimedMissionListPopup/Close");
    Headless.RunFor(1);
    ASSERT_TRUE(Mission->IsCollected);

    // The map hears only of the service's replies about shared missions: what another screen does to an errand waits
    // for the map's own check, once a minute, and sends the service nothing meanwhile.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(hasPin(Mission->RefId));
    // Just over the minute between the map's checks, so exactly one falls due: one command of each
    // kind, 2 in all.
    WallClock::Advance(61s);
    Headless.RunFor(0.5);
    EXPECT_EQ(checks, 2);
    Picture("MapPopup-Collected");
    EXPECT_FALSE(hasPin(Mission->RefId));
    Game().Pipeline->OnCommandExecuted.Remove(counting);

    // The panel of a pin that is open while the list collects its errand offers nothing more to collect.
    Mission = Errands().CurrentMissions.Find([](const auto& offer) { return !offer->IsStarted; });
    // Mission now names another errand, as the first is collected and SendTeam needs one not yet
    // started.
    SendTeam();
    // Finishes the errand without moving the clock, so no check by the map comes between this and
    // the collecting.
    Game().Execute<Model::SpeedUpTimedMissionCommand>(Mission->RefId, Root().TimedMissionsDynamic, Root().Cashier);
    TapPin(Pins<AreaOfInterest>().Find([&](const auto& pin) { return pin->GetMission() == Mission; }));
    ASSERT_TRUE(Ui.IsShown("MapInfoPopup/Claim"));
    // Collects behind the panel's back while it is open; the panel has to notice by itself.
    TimedMissionActions::Collect(Mission);
    Headless.RunFor(0.5);
    Picture("MapInfoPopup-Collected");
    EXPECT_TRUE(Ui.IsShown("MapInfoPopup/TimedMissionFinished"));
    EXPECT_FALSE(Ui.IsShown("MapInfoPopup/Claim"));
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(1);
    EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());
}

TEST_F(TimedMissionPanel, ALapsedOfferThatTheListReplacesLeavesTheOpenMapAtItsNextCheck) {
    // One millisecond in the past is enough to lapse. The pin stays until the map's next check.
    Mission->ExpirationTime = Game().Pipeline->Time() - 1;
    const int64_t refId = Mission->RefId;
    const auto hasPin = [&] {
        return Pins<AreaOfInterest>().Any([&](const auto& pin) { return pin->GetMission()->RefId == refId; });
    };
    Ui.Tap("StreetHUD/TimedMissionsButton");
    WaitForPopup<TimedMissionListPopup>();
    Headless.RunFor(0.5);
    ASSERT_FALSE(Errands().GetMissionProgressByRefId(refId)) << "replaced by the list's check";
    EXPECT_TRUE(hasPin());
    Ui.Tap("TimedMissionListPopup/Close");
    WallClock::Advance(61s);
    Headless.RunFor(0.5);
    EXPECT_FALSE(hasPin());
}

TEST_F(TimedMissionPanel, AnOfferThatLapsesWhileItIsShownIsDismissed) {
    TapPin(Pins<AreaOfInterest>()[0]);
    WallClock::Advance(2h);
    Headless.RunFor(0.2);
    // The panel still offers Send after the lapse. Tapping it must not lead on to choosing a team,
    // but close the panel and remove the pin.
    Ui.Tap("MapInfoPopup/Send");
    ExpectTheWholeMapWithoutTheMission();
}

TEST_F(TimedMissionPanel, ARaidTakesThePlaceOfItsMission) {
    FinishEscalatingTo(Escalation::HighValueTarget);
    // Fetched right after the claim, while the errand's pin is still there to be searched.
    const auto alarm = Pins<AreaOfInterest>()[0]->Owner().FindDescendant("Alarm");
    // The HUD leaves when the escalation begins, so its absence marks the moment from which the
    // 0.7 seconds count.
    WaitUntil([] { return !IsOpen<StreetHUD>(); }, "the escalation");
    Headless.RunFor(0.7);
    Picture("MapPopup-Escalation");
    // The pin plays its escalation: its ring pulses and calls out.
    EXPECT_TRUE(alarm && alarm->IsActiveInHierarchy());
    EXPECT_TRUE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/SFX_UI_CassunCalls"));

    WaitForPopup<HVTEscalationPopup>();
    Picture("HVTEscalationPopup");
    EXPECT_EQ(Ui.TextOf("HVTEscalationPopup/Duration/Value"), "2H");
    // The leader and the time are all that it says: no title, and no caption to either.
    EXPECT_EQ(Ui.TextOf("HVTEscalationPopup/Title"), "");
    EXPECT_EQ(Ui.TextOf("HVTEscalationPopup/Duration/Name"), "");
    // The raid stands where the errand stood.
    EXPECT_EQ(Pins<MapHVTMission>()[0]->StoredSpot().X, Mission->MapCoordinateX);

    Ui.Tap("HVTEscalationPopup/Close");
    ExpectTheWholeMapWithoutTheMission();
}

TEST_F(TimedMissionPanel, ARaidThatTheServiceSendsWithoutTargetsStillEscalates) {
    FinishEscalatingTo(Escalation::HighValueTarget);
    Shared<Model::HVTMissionSharedModel> raid;
    WaitUntil(
        [&] {
            // The assignment inside the condition keeps the raid once it is found; until then the
            // result is empty and the wait goes on.
            return bool(raid = Game().SocialMissionsController->GetHVTByLocation(Mission->MapCoordinateX,
                                                                                 Mission->MapCoordinateY));
        },
        "the raid");
    // Has to happen between the raid's arrival and the popup's opening, so that the popup is
    // filled from a raid with no targets.
    raid->Targets.clear();
    WaitForPopup<HVTEscalationPopup>();
    EXPECT_EQ(Ui.TextOf("HVTEscalationPopup/TargetName"), "");
    EXPECT_EQ(Ui.TextOf("HVTEscalationPopup/Duration/Value"), "2H");
    Ui.Tap("HVTEscalationPopup/Close");
    ExpectTheWholeMapWithoutTheMission();
}

// As the service's refusal to let the player watch it does, while its news is shown, and a refresh follows.
TEST_F(TimedMissionPanel, InspectingARaidWhosePinHasGoneGivesBackTheMap) {
    FinishEscalatingTo(Escalation::HighValueTarget);
    WaitForPopup<HVTEscalationPopup>();
    // Taken while the pin exists, because the id is needed to unfollow the raid and the pin goes
    // with it.
    const Guid id = Pins<MapHVTMission>()[0]->MissionId();
    Change([&](auto&) {
        Model::SocialMissionsModel::Unfollow(Root().SocialMissonsModelDynamic->HighValueTargetMissions, id);
    });
    // Brings on the map's own check, which removes the pin while the popup stays open above it.
    WallClock::Advance(61s), Headless.RunFor(0.2);
    ASSERT_TRUE(Pins<MapHVTMission>().empty());
    Ui.Tap("HVTEscalationPopup/Inspect");
    ExpectTheWholeMapWithoutTheMission();
    EXPECT_FALSE(IsOpen<HVTPopup>());
}

TEST_F(TimedMissionPanel, AnUnderfireMissionOpensAtOnceAndItsPinGoesWhenTheTeamFlees) {
    FinishEscalatingTo(Escalation::Underfire);
    WaitForPopup<UnderfireMissionPopup>();
    EXPECT_EQ(Pins<MapUnderfireMission>().Count(), 1);

    Ui.Tap("UnderfireMissionPopup/Flee");
    ExpectTheWholeMapWithoutTheMission();
    EXPECT_TRUE(Pins<MapUnderfireMission>().empty());
}

// Also when it is made already, as an earlier opening leaves it, and opens at once: the HUD, opened after it, lay over
// it, and its buttons took presses there, the map's among them, which closed the map under the popup.
TEST_F(TimedMissionPanel, TheNewMissionsPopupLiesOverTheHudThatComesBackWithIt) {
    // Making both popups beforehand gives the case in which they open without having to be created
    // first.
    Popups().Get<UnderfireMissionPopup>();
    Popups().Get<HVTEscalationPopup>();
    for (const auto& [kind, close] : {std::pair{Escalation::Underfire, "UnderfireMissionPopup/Flee"},
                                      std::pair{Escalation::HighValueTarget, "HVTEscalationPopup/Close"}}) {
        SCOPED_TRACE(close);
        // Each round collects its errand, so the next needs another that has not been started.
        Mission = Errands().CurrentMissions.Find([](const auto& offer) { return !offer->IsStarted; });
        ASSERT_TRUE(Mission);
        FinishEscalatingTo(kind);
        WaitUntil([&] { return Ui.CanTap(close); }, close);
        // Shown but not tappable, taken together, prove the order of the layers: the HUD is back,
        // and the popup covers it.
        EXPECT_TRUE(Ui.IsShown("StreetHUD/MapButton"));
        EXPECT_FALSE(Ui.CanTap("StreetHUD/MapButton"));
        Ui.Tap(close);
        ExpectTheWholeMapWithoutTheMission();
    }
}

// As at any other time: the collected errand's panel has nothing more to give, and the escalation goes on.
TEST_F(TimedMissionPanel, TheEscalatingErrandsPinOpensItsPanelWhenTapped) {
    FinishEscalatingTo(Escalation::HighValueTarget);
    WaitUntil([] { return !IsOpen<StreetHUD>(); }, "the escalation");
    Ui.Tap(*PinOf(Mission)->Owner().FindDescendant("Pin"));
    WaitForPopup<MapInfoPopup>();
    EXPECT_FALSE(Ui.IsShown("MapInfoPopup/Claim"));
    Ui.Tap("MapInfoPopup/Close");
    // Opening and closing the panel in the middle must not cancel the escalation, whose popup
    // still comes.
    WaitForPopup<HVTEscalationPopup>();
    Ui.Tap("HVTEscalationPopup/Close");
    ExpectTheWholeMapWithoutTheMission();
}

TEST_F(TimedMissionPanel, AnEscalationThatIsSwitchedOffMeanwhileLeavesAWorkingMap) {
    FinishEscalatingTo(Escalation::Underfire);
    // Falls between the claim and the mission's popup, so the escalation is already under way when
    // its feature goes.
    KillswitchManager::Instance()->UpdateKillswitch(GameFeature::UnderFire, {true, ""});
    Headless.RunFor(3);
    ExpectTheWholeMapWithoutTheMission();
}

TEST_F(TimedMissionPanel, AnEscalationWhoseMissionGetsNoPinGivesBackTheHudAndTheMap) {
    FinishEscalatingTo(Escalation::Underfire);
    // One level short of the pins of Underfire missions.
    Root().Player->Level = 7;
    WaitUntil([] { return !IsOpen<StreetHUD>(); }, "the escalation");
    Headless.RunFor(3);
    // The map's loading state must be lifted even though the pin never came, or the map would stay
    // blocked.
    EXPECT_FALSE(LoadingIndicator::Instance()->IsLoading("MapPopup"));
    EXPECT_FALSE(IsOpen<UnderfireMissionPopup>());
    EXPECT_TRUE(Pins<MapUnderfireMission>().empty());
    ExpectTheWholeMapWithoutTheMission();
}

TEST_F(TimedMissionPanel, ClosingTheMapDuringAnEscalationLeavesAWorkingStreetAndMap) {
    FinishEscalatingTo(Escalation::Underfire);
    WaitUntil([] { return !IsOpen<StreetHUD>(); }, "the escalation");
    Headless.RunFor(0.3);
    // Taps in the middle of the escalation, before the mission's popup has taken over.
    Ui.Tap("MapPopup/Close");
    Headless.RunFor(1);
    EXPECT_FALSE(LoadingIndicator::Instance()->IsLoading("MapPopup"));

    OpenMap();
    // The mission outlives the closed map: opening it again gives the pin, without the rest of the
    // escalation.
    EXPECT_EQ(Pins<MapUnderfireMission>().Count(), 1);
    ExpectTheWholeMapWithoutTheMission();
}

}  // namespace
