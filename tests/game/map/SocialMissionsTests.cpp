/*
 * Runs a headless client against a test service to check how it finds, shows and plays other
 * players' raids and Underfire missions. The fixture puts mission models straight into the
 * service's broker, and a search, an opened map or a load command then brings them to the client,
 * where the tests compare the followed lists, the pins and the popups. A mission therefore exists
 * twice, as the service's model and as the client's own. Tests that only concern display change
 * the client's model and run a frame, while tests that send a command prepare the service's model
 * as well or take it away. Whatever has been asked of the service must be followed by a wait,
 * mostly Settle, before its effect is read.
 */
#include <gmock/gmock.h>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/MapPopup.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/pins/MapPins.h"
#include "game/missions/events/EventsPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/underfire/UnderfireMissionPopup.h"
#include "game/shell/KillswitchManager.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerCommands.h"
#include "support/game/OnlineGameTest.h"
#include "support/game/service/GuildClient.h"

namespace {

using namespace Velmora;
using Raid = Model::HVTMissionSharedModel;
using Underfire = Model::UnderfireMissionSharedModel;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Pipeline time, mission starts and durations are all in milliseconds, so minutes are multiplied
// by this before they are added to any of them.
constexpr int64_t c_minute = 60'000;

/// A player in the street, and other players' missions on the service.
struct SocialMissions : Testing::OnlineGameTest {
    // Goes up once for each raid search that calls back. A search that the controller turns down
    // leaves it as it was, which is how the tests tell the two apart.
    int Found = 0;

    void SetUp() override {
        OnlineGameTest::SetUp();
        // The document is put on the service before the player starts, so that it is already there
        // when the client first asks for it.
        Service.Documents.Set("KillswitchConfig",
                              R"([{"FeatureSet":[{"Feature":"SecondaryAuthentication"},{"Feature":"FTUE"}]}])");
        StartNewPlayer();
        WaitUntilLanded();
        LoadAllModels();
        // Comes after LoadAllModels because the command works on a model of the running game,
        // which has to be there first.
        Game().Execute<Testing::SetStandingCommand>(Game().VelmoraModel, VeteranLevel, 100'000);
    }
    void TearDown() override {
        // Makes every test fail on an error that the service recorded, even if its own
        // expectations held. It is read before the base class takes the environment down.
        EXPECT_THAT(Service.Errors(), testing::IsEmpty());
        OnlineGameTest::TearDown();
    }

    static SocialMissionsController& Controller() { return *Game().SocialMissionsController; }
    // The missions that the client currently follows, as filled by its searches, not the ones the
    // service holds.
    static Model::SocialMissionsModel& Followed() { return *Root().SocialMissonsModelDynamic; }
    // Keeps the order of the list, so ElementsAre on the result checks the order too, and
    // UnorderedElementsAre is needed where the order does not matter.
    static List<Guid> Ids(const Model::SocialMissionsModel::Positions& positions) {
        return positions.Select([](const auto& position) { return position->Id; });
    }

    /// The map takes the mission in; then the player opens the events from the street, at their Underfire tab.
    void OpenTheUnderfireEventsOnceTheMapHasTaken(const Guid& id) {
        // Opening the map is what sets off the search for Underfire missions. Without Settle the
        // check below would run before the answer is in.
        Open<MapPopup>();
        Settle();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_TRUE(Controller().HasUnderfireMission(id));
        Ui.Tap("MapPopup/Close");
        Headless.RunFor(1);
        Ui.Tap("StreetHUD/EventsButton");
        WaitForPopup<EventsPopup>();
        Ui.Tap("EventsPopup/UnderfireTab");
        Headless.RunFor(0.3);
    }

    // Gives the mission an hour's length and places its start so that minutesLeft remain: 20 means
    // it began 40 minutes ago, and -1 means it began 61 minutes ago and has been over for one. The
    // change runs after these defaults and before the service gets the model, so it can override
    // any of them and no search sees the mission half prepared.
    template <class Mission>
    Guid Publish(const Shared<Mission>& mission, int minutesLeft, const Action<Mission&>& change) {
        mission->Duration = 60 * c_minute;
        mission->StartTime = Game().Pipeline->Time() + (minutesLeft - 60) * c_minute;
        if (change) change(*mission);
        const Guid id = Guid::NewGuid();
        Service.Brokers.Models.Add(id, mission);
        return id;
    }

    // A raid that a stranger can find: the creator is a fresh id, never the player's, and takes
    // one of the four watcher places, which leaves three. Tests that want a raid to be passed over
    // spoil one of these conditions through the change.
    Guid AddRaid(int minutesLeft, const Action<Raid&>& change = {}) {
        const auto raid = New<Raid>();
        raid->Creator = Guid::NewGuid();
        raid->MaxParticipants = raid->MaxWatchers = 4;
        raid->Watchers.Add(raid->Creator, New<Raid::Participant>());
        return Publish(raid, minutesLeft, change);
    }

    // A mission that is running, has called for support and has room for others, so a map search
    // may bring it. All of them lie at the same spot, so looking one up by location is only
    // unambiguous while a single one is followed.
    Guid AddUnderfire(int minutesLeft, const Action<Underfire&>& change = {}) {
        const auto mission = New<Underfire>();
        mission->IsStarted = mission->SupportCalled = true;
        mission->MaxParticipants = mission->ViewSlotsForOthers = 4;
        mission->PositionX = -900;
        mission->PositionY = 500;
        return Publish(mission, minutesLeft, change);
    }

    /// Until the service has answered all that was asked, and all that its answers have caused.
    void Settle() {
        // One answer may lead the client to ask again, for instance to load what a search found.
        // Such a request goes out after the current ping, so a single round would miss it; five
        // rounds cover a chain of that many steps.
        for (int roundTrip = 0; roundTrip < 5; ++roundTrip) {
            // The flag is shared with the callback, so an answer that comes after this round has
            // been left still writes to live memory.
            const auto answered = std::make_shared<bool>(false);
            // The results are ignored. Only the fact that the answer has come matters, as a sign
            // that requests sent earlier have been dealt with.
            Game().Pipeline->Discover<Model::Discovery::UnderfireMissionDiscovery>(
                "Ping", {}, [answered](const auto&) { *answered = true; });
            WaitUntil([&] { return *answered; }, "the service");
        }
    }

    // Also waits when the search is turned down, so a caller can compare Found before and after
    // without knowing which case it is in.
    void SearchRaids() {
        Controller().SearchHVTMissions([this] { ++Found; });
        Settle();
    }
};

// Only the raids with 10 and 20 minutes left qualify. The one at -1 is over, the one at 30 is full
// because its creator fills the single watcher place, the one at 40 takes no participants, and the
// one at 50 is the player's own. The last three run longer than the expected raid, so each would
// win if its condition were not applied.
TEST_F(SocialMissions, WithoutAGuildOneSearchInAWhileBringsTheOpenRaidThatRunsLongest) {
    AddRaid(10);
    const Guid best = AddRaid(20);
    AddRaid(-1);
    AddRaid(30, [](Raid& raid) { raid.MaxWatchers = 1; });
    AddRaid(40, [](Raid& raid) { raid.MaxParticipants = 0; });
    AddRaid(50, [](Raid& raid) { raid.Creator = Game().Pipeline->PublicId(); });

    SearchRaids();
    EXPECT_THAT(Ids(Followed().HighValueTargetMissions), ElementsAre(best));
    EXPECT_EQ(Controller().GetHVTMissionGuid(Controller().GetHVTMission(best)), best);
    // A raid that the client does not follow yields an empty id.
    EXPECT_TRUE(Controller().GetHVTMissionGuid(New<Raid>()).IsEmpty());

    // With 55 minutes left this raid would beat the one already found, but the second search falls
    // within the waiting time and never calls back, so Found stays at 1.
    AddRaid(55);
    SearchRaids();
    EXPECT_EQ(Found, 1);
}

TEST_F(SocialMissions, AGuildsRaidsAllComeUnlessGuildsAreSwitchedOff) {
    Game().GuildController->CreateNewGuild({.Name = "Night Watch"});
    // The guild has to be there before the raids are added, because ofTheGuild reads GuildId at
    // the moment AddRaid runs it.
    WaitUntil([] { return Game().GuildController->GuildState() == Guilds::GuildState::Normal; }, "the guild");
    const auto ofTheGuild = [](Raid& raid) { raid.CreatorGuild = Game().GuildController->GuildId(); };
    const Guid first = AddRaid(10, ofTheGuild), second = AddRaid(20, ofTheGuild);
    // Runs longer than the guild's two raids but belongs to no guild, so it must be absent from
    // the result.
    AddRaid(30);

    SearchRaids();
    // Searching again must neither list the two raids twice nor call back a second time.
    SearchRaids();
    EXPECT_THAT(Ids(Followed().HighValueTargetMissions), UnorderedElementsAre(first, second));
    EXPECT_EQ(Found, 1);

    // Two raids are all that a player without a guild may follow.
    KillswitchManager::Instance()->UpdateKillswitch(GameFeature::Guilds, {true, ""});
    // A third raid of the guild, which a search by guild could still bring. It stays out because
    // the player now counts as one without a guild and already follows two.
    AddRaid(40, ofTheGuild);
    SearchRaids();
    EXPECT_EQ(Found, 1);
    // Still zero, so the search was stopped by the number of raids followed and not by the waiting
    // time, which a search without a guild would have set.
    EXPECT_EQ(Followed().NextNoGroupSearch, 0);
}

TEST_F(SocialMissions, APlayerWhoseGuildHasNotArrivedSearchesAsOneWithoutAGuild) {
    // Only the player's record names a guild; no guild has been created or loaded to go with it.
    Root().Player->GuildId = Guid::NewGuid();
    const Guid open = AddRaid(20);

    SearchRaids();
    EXPECT_THAT(Ids(Followed().HighValueTargetMissions), ElementsAre(open));
    // The waiting time is set only on the path for players without a guild, so this shows which
    // path the search took.
    EXPECT_GT(Followed().NextNoGroupSearch, Game().Pipeline->Time());
}

TEST_F(SocialMissions, ARaidsPinFillsItsRingAndOnceOverShowsItFullWithoutAMarkOfItsOwn) {
    // The target needs health left to be beaten. With none, the raid would count as finished from
    // the start, as the end of this test shows.
    const Guid id = AddRaid(20, [](Raid& raid) { raid.Targets.emplace_back().MaxHealth = 1000; });
    SearchRaids();
    const auto pins = Open<MapPopup>()->GetComponentInChildren<MapPins>();
    Settle();
    ASSERT_EQ(pins->All<MapHVTMission>().Count(), 1);
    const auto pin = pins->All<MapHVTMission>()[0];
    const auto ring = [&] { return Ui.Get<Engine::Image>(*pin->Owner().FindDescendant("TimerImage"))->FillAmount(); };
    // Lists the visible parts of the pin in the order of the names below, which is why ElementsAre
    // can compare them. A part counts only if its parents are active too, so the map must stay
    // open.
    const auto shown = [&] {
        List<std::string> looks;
        for (const char* look : {"AvailableRoot", "ExpiredRoot", "OngoingRoot", "TimerRoot", "FinishedRoot"}) {
            if (pin->Owner().FindDescendant(look)->IsActiveInHierarchy()) looks.Add(look);
        }
        return looks;
    };
    EXPECT_THAT(shown(), ElementsAre("OngoingRoot", "TimerRoot"));
    // With 20 of 60 minutes left, 40 have passed, and 40 / 60 is 2/3. The tolerance allows for the
    // time that the test itself takes.
    EXPECT_NEAR(ring(), 2 / 3.f, 0.01f);

    // Over in time, or beaten with time left, it looks the same.
    Raid& raid = *Controller().GetHVTMission(id);
    // Moves the start from 40 to 100 minutes ago, past the raid's hour. This is the client's
    // model, so one frame is enough for the pin to follow and the service is not involved.
    raid.StartTime -= 60 * c_minute;
    Headless.RunFrame();
    EXPECT_THAT(shown(), ElementsAre("OngoingRoot"));
    EXPECT_EQ(ring(), 1);
    // Gives the raid its time back first, so that the missing health alone accounts for the
    // finished look.
    raid.StartTime += 60 * c_minute;
    raid.Targets[0].MaxHealth = 0;
    Headless.RunFrame();
    EXPECT_THAT(shown(), ElementsAre("OngoingRoot"));
    EXPECT_EQ(ring(), 1);
}

// A claim that the service never answers, as for a raid that it no longer holds, gives the button back.
TEST_F(SocialMissions, ARaidsClaimThatIsNeverAnsweredCanBeMadeAgain) {
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    Game().AutopickPlayerCharacter();
    // The inventory fills only after the service has answered, and the loop below takes its first
    // entry, which must exist.
    WaitUntil([] { return !Root().CharacterInventoryDynamic->IsEmpty(); }, "a character");
    const Guid own = Game().Pipeline->PublicId();
    const Guid id = AddRaid(20, [](Raid& raid) { raid.Targets.emplace_back().MaxHealth = 1000; });
    SearchRaids();
    // Beaten by this player alone, which reaches its one goal.
    for (Raid* raid : {&Service.SharedModel<Raid>(id), Controller().GetHVTMission(id).Get()}) {
        // Both models get the same record: the client's decides what the popup offers, and the
        // service's decides whether the claim is granted.
        raid->Participants.Add(own, New<Raid::Participant>());
        raid->Targets[0].CharacterID = Root().CharacterInventoryDynamic->Inventory.front()->GetId();
        // The contribution equals the target's health, 1000 of 1000, so this player alone has
        // beaten it.
        raid->Targets[0].Contributions.GetOrAdd(own).Amount = raid->Targets[0].MaxHealth;
        auto& goal = raid->MissionsGoals.emplace_back();
        goal.GoalID = Raid::GoalId::Raid_Wound;
        goal.Rewards = New<Model::RewardEntry>();
        goal.Rewards->RewardItems = List<Shared<Model::RewardItem>>{New<Model::RewardItem>()};
    }
    Open<HVTPopup>([id](HVTPopup& popup) { popup.Init(id); });
    Ui.WaitFor("HVTPopup/StartButton");
    // An ASSERT, because the same button can carry another meaning and the presses below only make
    // sense as claims.
    ASSERT_EQ(Ui.TextOf("HVTPopup/StartButton"), Texts().GetText("LOC_UI_BUTTON_CLAIM"));

    // Held here while the broker is without it, so that the very same model, contributions and
    // goal included, can be put back for the second claim.
    const auto served = Service.Brokers.Models.At(id);
    Service.Brokers.Models.Remove(id);
    Ui.Tap("HVTPopup/StartButton");
    Headless.RunFor(1);
    // One second after the press the button is locked, and at seven seconds it is free again, so
    // the client gives up on the claim somewhere in between.
    EXPECT_FALSE(Ui.Get<Engine::Button>("HVTPopup/StartButton")->Interactable());
    Headless.RunFor(6);
    EXPECT_TRUE(Ui.Get<Engine::Button>("HVTPopup/StartButton")->Interactable());
    EXPECT_FALSE(IsOpen<RewardPopup>());

    Service.Brokers.Models.Add(id, served);
    Ui.Tap("HVTPopup/StartButton");
    WaitForPopup<RewardPopup>();
    EXPECT_FALSE(Controller().GetHVTMission(id)->HasRewardsToClaim(own));
}

// Of the four missions the one with 20 minutes left is expected: it outlasts the one with 10,
// while those with 30 and 40 are ruled out by having called for no support and by having no view
// slots for others.
TEST_F(SocialMissions, TheMapFindsACallForHelpAndPinsItWhereItsOwnerHasIt) {
    AddUnderfire(10);
    const Guid best = AddUnderfire(20);
    AddUnderfire(30, [](Underfire& mission) { mission.SupportCalled = false; });
    AddUnderfire(40, [](Underfire& mission) { mission.ViewSlotsForOthers = 0; });

    const auto pins = Open<MapPopup>()->GetComponentInChildren<MapPins>();
    Settle();
    ASSERT_THAT(Ids(Followed().UnderfireMissions), ElementsAre(best));
    ASSERT_EQ(pins->All<MapUnderfireMission>().Count(), 1);

    const auto pin = pins->All<MapUnderfireMission>()[0];
    // Goes from the pin's stored spot back to a mission, which proves that the pin stands where
    // the mission is and belongs to the right one.
    EXPECT_EQ(Controller().GetUnderFireByLocation(pin->StoredSpot().X, pin->StoredSpot().Y)->ModelId, best);
    // A little of the 20 minutes has already gone when the text is read, so the countdown shows 19
    // whole minutes.
    EXPECT_THAT(Ui.TextOf(*pin->Owner().FindDescendant("TimerText")), testing::StartsWith("19m"));

    // Its ring fills as the hour passes; once it is over the ring is full, and there is no countdown and no mark.
    const auto ring = [&] { return Ui.Get<Engine::Image>(*pin->Owner().FindDescendant("TimerImage"))->FillAmount(); };
    const auto shows = [&](const char* look) { return pin->Owner().FindDescendant(look)->IsActiveInHierarchy(); };
    EXPECT_NEAR(ring(), 2 / 3.f, 0.01f);
    // Puts the start 100 minutes back on a mission of 60, in the client's model only.
    Controller().GetUnderfireMission(best)->StartTime -= 60 * c_minute;
    Headless.RunFrame();
    EXPECT_EQ(ring(), 1);
    EXPECT_TRUE(shows("OngoingRoot"));
    EXPECT_FALSE(shows("TimerRoot") || shows("FinishedRoot"));
    EXPECT_EQ(Ui.TextOf(*pin->Owner().FindDescendant("LocationTypeText")),
              Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED"));
}

TEST_F(SocialMissions, ASecondPlayerAnswersACallForHelpWithASuitableTeamOnly) {
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    Game().AutopickPlayerCharacter();
    WaitUntil([] { return !Root().CharacterInventoryDynamic->IsEmpty(); }, "a character");
    const auto helper = Root().CharacterInventoryDynamic->Inventory.front();
    const int32_t alignment = helper->GetAlignment(Game().Content());
    const Guid id = AddUnderfire(20, [&](Underfire& mission) {
        mission.OwnerId = Guid::NewGuid();
        mission.Participants.emplace_back().PlayerId = mission.OwnerId;
        mission.Participants[0].PlayerName = "<b>Ada";
        mission.Rewards = New<Model::RewardEntry>();
        // The first support mission asks for an alignment other than the helper's and the second
        // for the helper's own. For alignments 1, 2 and 3 the formula gives 2, 3 and 1, so it
        // never hits the same one. Support1 is therefore the unsuitable choice and Support2 the
        // suitable one.
        for (const int32_t wanted : {alignment % 3 + 1, alignment}) {
            auto& terms = mission.SupportMissions.emplace_back();
            // One slot for a team of one, so the single helper makes a complete team and fills the
            // support mission.
            terms.Slots = terms.TeamSize = 1;
            terms.AlignmentRequirement = wanted;
            terms.TimeReductionPerParticipant = c_minute;
            terms.Rewards = New<Model::RewardEntry>();
        }
    });
    Game().Execute<Model::StoreTeamCompositionCommand>(Root().Blackboard, 0, List<int64_t>{helper->RefId});
    const auto map = Open<MapPopup>();
    Settle();
    // Walks from the map through the mission's popup to the team screen, which starts out from the
    // team stored in the blackboard. The map must be open, and the popup must not be left over
    // from an earlier step.
    const auto offerSavedTeam = [&](std::string_view support) {
        map->MoveToUnderfireMission(id);
        WaitForPopup<UnderfireMissionPopup>();
        Ui.Tap(Format("UnderfireMissionPopup/{0}", support));
        Picture("UnderfireMissionPopup-Supporter");
        // Names that players chose are shown as they wrote them.
        EXPECT_EQ(Ui.TextOf("UnderfireMissionPopup/CreatorName"), "<b>Ada");
        Ui.Tap("UnderfireMissionPopup/Send");
        WaitForPopup<TeamSelectionPopup3D>();
    };

    // One who has no decision to make can always leave: before the start, and once it is over. The owner's and the
    // participants' buttons are there for anybody, and do nothing for the others.
    const auto mission = Controller().GetUnderfireMission(id);
    // Kept because the start is moved below and has to be put back before the mission can be
    // joined.
    const int64_t start = mission->StartTime;
    const int32_t won = Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon;
    const auto reopen = [&] {
        map->MoveToUnderfireMission(id);
        WaitForPopup<UnderfireMissionPopup>();
        Headless.RunFor(0.3);
        EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Close"));
    };
    // Changed on the client only. The service still holds a started mission, so a Start that got
    // through from here would show up as a change to IsStarted.
    mission->IsStarted = false;
    reopen();
    Ui.Tap("UnderfireMissionPopup/Start");
    Ui.Tap("UnderfireMissionPopup/Flee");
    Headless.RunFor(0.3);
    EXPECT_FALSE(mission->IsStarted);
    EXPECT_TRUE(IsOpen<UnderfireMissionPopup>());
    Ui.Tap("UnderfireMissionPopup/Close");
    WaitUntil([] { return !IsOpen<UnderfireMissionPopup>(); }, "the popup to close");

    mission->IsStarted = true;
    // Has the mission end 40 minutes ago, since 20 of its 60 minutes were left.
    mission->StartTime = start - 60 * c_minute;
    reopen();
    Ui.Tap("UnderfireMissionPopup/Collect");
    Headless.RunFor(0.3);
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon, won);
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Close"));
    mission->StartTime = start;
    Ui.Tap("UnderfireMissionPopup/Close");
    WaitUntil([] { return !IsOpen<UnderfireMissionPopup>(); }, "the popup to close");

    offerSavedTeam("Support1");
    // The saved helper has the wrong alignment for Support1, so the team screen leaves the place
    // empty and the power is zero.
    EXPECT_EQ(Ui.TextOf("TeamSelectionPopup3D/TeamPower"), "0");
    Ui.Tap("TeamSelectionPopup3D/Close");
    EXPECT_FALSE(helper->IsReserved);

    // Stored anew so that the second offer starts from the helper, whatever the visit to the team
    // screen has left in the blackboard.
    Game().Execute<Model::StoreTeamCompositionCommand>(Root().Blackboard, 0, List<int64_t>{helper->RefId});
    offerSavedTeam("Support2");
    // A member who has been sent away meanwhile keeps the team from setting out.
    helper->IsReserved = true;
    Ui.Tap("TeamSelectionPopup3D/StartFree");
    Headless.RunFor(1);
    EXPECT_TRUE(IsOpen<TeamSelectionPopup3D>());
    // The button is still usable, so the team was turned down on the spot and no join is being
    // waited for.
    EXPECT_TRUE(Ui.Get<Engine::Button>("TeamSelectionPopup3D/StartFree")->Interactable());
    helper->IsReserved = false;
    // A join that the mission refuses, as one that has filled meanwhile does, leaves the screen waiting, where the
    // team can still be changed.
    auto& served = Service.SharedModel<Underfire>(id);
    auto& mirror = *Controller().GetUnderfireMission(id);
    // Lowers the limit to the participants already there, the owner alone, which makes the mission
    // full at 1 of 1. The exchange hands back the old limit of 4, to be restored later.
    const int32_t room = std::exchange(served.MaxParticipants, served.Participants.Count());
    mirror.MaxParticipants = served.MaxParticipants;
    Ui.Tap("TeamSelectionPopup3D/StartFree");
    Settle();
    Headless.RunFor(1);
    ASSERT_TRUE(IsOpen<TeamSelectionPopup3D>());
    // Unlike the refusal of a reserved member, this join is under way, so the button stays locked
    // until it is given up.
    EXPECT_FALSE(Ui.Get<Engine::Button>("TeamSelectionPopup3D/StartFree")->Interactable());
    // In the end the team is given back, to be sent again.
    RunServedFor(30);
    EXPECT_TRUE(Ui.Get<Engine::Button>("TeamSelectionPopup3D/StartFree")->Interactable());
    Ui.Tap("TeamSelectionPopup3D/Slot1");
    EXPECT_TRUE(Ui.IsShown("TeamSelectionPopup3D/Tray"));
    Ui.Tap("TeamSelectionPopup3D/Close");
    WaitUntil([] { return !IsOpen<TeamSelectionPopup3D>(); }, "the screen to close");
    EXPECT_FALSE(helper->IsReserved);
    // Both models get their room back, or the last attempt would be refused like the one before.
    served.MaxParticipants = mirror.MaxParticipants = room;
    offerSavedTeam("Support2");
    Ui.Tap("TeamSelectionPopup3D/StartFree");
    // Success takes two signs together: the helper is reserved, and the screen has closed by
    // itself.
    WaitUntil([&] { return helper->IsReserved && !IsOpen<TeamSelectionPopup3D>(); }, "the team to be taken on");
    // Support missions are numbered from 1 here, so the entry behind Support2 is recorded as 2.
    EXPECT_EQ(Controller().GetUnderfireMission(id)->Participants.back().SupportMission, 2);

    // Once there, the player is named among the senders and has no second team to send.
    map->MoveToUnderfireMission(id);
    WaitForPopup<UnderfireMissionPopup>();
    Ui.Tap("UnderfireMissionPopup/Support2");
    // Taken from the model because the stored name only begins with the chosen one; the expected
    // text must use it in full.
    const std::string sender = Controller().GetUnderfireMission(id)->Participants.back().PlayerName;
    EXPECT_TRUE(sender.starts_with("Marlow"));
    EXPECT_EQ(Ui.TextOf("UnderfireMissionPopup/TeamsSent"), "Teams sent by " + sender);
    Picture("UnderfireMissionPopup-Joined");
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/SupportMissionNotAvailable"));
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/SupportFilled1"));
}

// Its owner's own record comes first, and a model as the service sends it may have none: the street's count of events,
// refreshed every few seconds, then has nothing of it to collect.
TEST_F(SocialMissions, AnOwnUnderfireMissionWithoutParticipantsCountsNothingToCollect) {
    const Guid id = AddUnderfire(10, [](Underfire& mission) { mission.OwnerId = Game().Pipeline->PublicId(); });
    // Loads the mission by its id, so it reaches the client without a search having to pick it.
    Game().Execute<Model::LoadUnderFireMission>(id);
    Settle();
    ASSERT_TRUE(Controller().HasUnderfireMission(id));
    const auto hud = Open<StreetHUD>();
    // Called directly, so the count is brought up to date at once and the test need not wait for
    // the regular refresh. The text read next is the baseline.
    hud->UpdateEventsCount();
    const std::string before = Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count");

    // The mission is now over, the state in which an owner could have something to collect. With
    // no participant record the count must stay the same.
    Controller().GetUnderfireMission(id)->StartTime -= 60 * c_minute;
    hud->UpdateEventsCount();
    EXPECT_EQ(Ui.TextOf("StreetHUD/EventsButtonNotifications/Bubble/Count"), before);
}

// A call for help as a peer may send it: no participants, no rewards, and one support mission where the screen has
// buttons for two. The events list has nothing of it, and its screen shows nothing in their place and can be left.
TEST_F(SocialMissions, APeersCallForHelpWithoutParticipantsOrRewardsIsListedAsNothingAndItsScreenCanBeLeft) {
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    const Guid id = AddUnderfire(20, [](Underfire& mission) {
        mission.OwnerId = Guid::NewGuid();
        // Only the first support mission exists, so the button for the second has no data behind
        // it. The loop below presses that one first.
        mission.SupportMissions.emplace_back().Slots = 1;
    });
    ASSERT_NO_FATAL_FAILURE(OpenTheUnderfireEventsOnceTheMapHasTaken(id));
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Empty"));
    Ui.Tap("EventsPopup/Close");
    WaitUntil([] { return !IsOpen<EventsPopup>(); }, "the events to close");

    Open<MapPopup>()->MoveToUnderfireMission(id);
    WaitForPopup<UnderfireMissionPopup>();
    Headless.RunFor(0.3);
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Close"));
    for (const char* support : {"Support2", "Support1"}) {
        Ui.Tap(Format("UnderfireMissionPopup/{0}", support));
        Headless.RunFrame();
        EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Close")) << support;
    }
    // The creator's name comes from the participants, and with none there it stays blank.
    EXPECT_EQ(Ui.TextOf("UnderfireMissionPopup/CreatorName"), "");
    Ui.Tap("UnderfireMissionPopup/Close");
    WaitUntil([] { return !IsOpen<UnderfireMissionPopup>(); }, "the popup to close");
}

// An entry that removes itself leaves its tab without entries; the tab says so only once it is shown again.
TEST_F(SocialMissions, ACallForHelpThatLapsesLeavesItsTabEmptyUntilTheTabIsShownAgain) {
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    const Guid id = AddUnderfire(1, [](Underfire& mission) {
        mission.OwnerId = Guid::NewGuid();
        // The owner's record is what gets this mission an entry in the events, in contrast to a
        // call for help without participants.
        mission.Participants.emplace_back().PlayerId = mission.OwnerId;
    });
    ASSERT_NO_FATAL_FAILURE(OpenTheUnderfireEventsOnceTheMapHasTaken(id));
    const Engine::SceneObject& entries = Ui.Find("EventsPopup/Underfire")->Owner();
    ASSERT_EQ(entries.ChildCount(), 1);
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Empty"));

    Controller().GetUnderfireMission(id)->StartTime -= 60 * c_minute;
    Headless.RunFor(0.3);
    EXPECT_EQ(entries.ChildCount(), 0);
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Empty"));
    // The notice about an empty tab is worked out when a tab is shown, so the test has to leave
    // the tab and come back.
    Ui.Tap("EventsPopup/DungeonTab");
    Ui.Tap("EventsPopup/UnderfireTab");
    Headless.RunFrame();
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Empty"));
}

// A start or a collect that the service never answers, as for a mission that it no longer holds, is sent once for
// each press that asks for it: not again while it waits, and again once it has given up.
TEST_F(SocialMissions, AnUnderfireStartOrCollectThatIsNeverAnsweredCanBeAskedForAgain) {
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    const Guid own = Game().Pipeline->PublicId();
    // Makes a mission owned by the player, whose record comes first among the participants. With
    // 60 minutes left it begins now, and with -1 it ended a minute ago.
    const auto addOwn = [&](int minutesLeft, bool isStarted) {
        return AddUnderfire(minutesLeft, [&](Underfire& mission) {
            mission.OwnerId = own;
            mission.IsStarted = isStarted;
            mission.Participants.emplace_back().PlayerId = own;
            mission.Rewards = New<Model::RewardEntry>();
            for (int k = 0; k < 2; ++k) mission.SupportMissions.emplace_back().Rewards = New<Model::RewardEntry>();
        });
    };
    const Guid waiting = addOwn(60, false), over = addOwn(-1, true);
    for (const Guid id : {waiting, over}) Game().Execute<Model::LoadUnderFireMission>(id);
    Settle();
    int sent = 0;
    // Counts at the moment a command is executed on the client, so it also sees those that never
    // get an answer. The handler refers to a local variable and must be removed before the test
    // ends.
    const auto counting = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        sent +=
            command.Is<Model::StartUnderfireMissionCommand>() || command.Is<Model::CollectUnderfireMissionCommand>();
    });
    // Presses the button three times while the service lacks the mission, and expects two
    // commands. The second press falls in the wait for the first and sends nothing; the third
    // comes six seconds later, when the wait has been given up, and sends again.
    const auto pressTwiceUnanswered = [&](Guid id, const char* button) {
        Open<UnderfireMissionPopup>([id](auto& popup) { popup.Init(id, {}); });
        Ui.WaitFor(Format("UnderfireMissionPopup/{0}", button));
        const auto served = Service.Brokers.Models.At(id);
        Service.Brokers.Models.Remove(id);
        sent = 0;
        Ui.Tap(Format("UnderfireMissionPopup/{0}", button));
        Ui.Tap(Format("UnderfireMissionPopup/{0}", button));
        Headless.RunFrame();
        EXPECT_EQ(sent, 1) << button;
        Headless.RunFor(6);
        Ui.Tap(Format("UnderfireMissionPopup/{0}", button));
        EXPECT_EQ(sent, 2) << button;
        Service.Brokers.Models.Add(id, served);
    };

    pressTwiceUnanswered(waiting, "Start");
    Ui.Tap("UnderfireMissionPopup/Start");
    WaitUntil([&] { return Controller().GetUnderfireMission(waiting)->IsStarted; }, "the start");
    Headless.RunFrame();
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/MainMissionContent"));
    // Closed so that the next call opens the popup afresh for the other mission.
    Popups().Close<UnderfireMissionPopup>();

    const int32_t won = Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon;
    pressTwiceUnanswered(over, "Collect");
    // Collecting without an answer must not count as a win. Only the answered attempt below may
    // raise the number, and by exactly one.
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon, won);
    Ui.Tap("UnderfireMissionPopup/Collect");
    WaitForPopup<RewardPopup>();
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon, won + 1);
    Game().Pipeline->OnCommandExecuted.Remove(counting);
}

// Both missions ended a minute ago and both are loaded by id. They differ only in the player's
// record among the participants, so that record decides which one the client keeps.
TEST_F(SocialMissions, AnUnderfireMissionThatIsOverIsKeptOnlyByThoseWhoTookPart) {
    const Guid missed = AddUnderfire(-1);
    const Guid joined = AddUnderfire(
        -1, [](Underfire& mission) { mission.Participants.emplace_back().PlayerId = Game().Pipeline->PublicId(); });
    for (const Guid id : {missed, joined}) Game().Execute<Model::LoadUnderFireMission>(id);
    Settle();

    EXPECT_FALSE(Controller().HasUnderfireMission(missed));
    EXPECT_TRUE(Controller().HasUnderfireMission(joined));
}

}  // namespace
