/*
 * Drives the running game's services through their own entry points and looks at what the player
 * and the models end up with. Most of the cases begin past the tutorial, then change the model
 * with a command context, raise a pipeline event or call an error or status callback directly.
 * Results arrive over later frames, so a case waits for a callback, a popup or a changed pipeline
 * before it checks. Where a notice leads to a reload, the Pipeline object is replaced, and
 * comparing it with one remembered earlier tells whether that happened.
 */
#include <gmock/gmock.h>

#include "client/media/bundles/AssetBundleManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/missions/team/BattleLaunch.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/LeaderboardController.h"
#include "game/ux/Localization.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/guilds/InboxModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/LeaderboardCommands.h"
#include "model/social/SharedLeaderboardModel.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace testing;
using GameServicesTest = Testing::GameTest;
using Lumo::Sdk::ModelCommandContext;

TEST_F(GameServicesTest, ARewardIsConsumedOnceAndEveryCallerHearsBack) {
    StartPastTutorial();
    Shared<Model::RewardEntry> entry;
    Change([&](ModelCommandContext& context) { entry = Root().Cashier->PullGachabox(context, {.BoxId = "LevelUp"}); });
    const int64_t id = entry->Id;

    // After a restart the inventories have to be fetched first.
    Restart();
    Restart();
    int calls = 0;
    // The same id twice and an id that no pull returned: all three calls must call back, though
    // there is a single reward to consume.
    for (const int64_t each : {id, id, int64_t{-5}}) Game().ConsumeReward(each, [&] { ++calls; });
    WaitUntil([&] { return calls == 3; });
    EXPECT_TRUE(Root().Cashier->GetRewardEntryById(id)->IsConsumed());

    // One that is held back for later is not asked for, which would end the session.
    Change([&](ModelCommandContext& context) {
        entry = Root().Cashier->PullGachabox(context, {.BoxId = "LevelUp", .AvailableToPlayer = false});
    });
    Game().ConsumeReward(entry->Id, [&] { ++calls; });
    WaitUntil([&] { return calls == 4; });
    // The callback alone does not show that the session survived, so another second passes in
    // which a refusal could still end it.
    Headless.RunFor(1);
    EXPECT_TRUE(Game().PipelineActive);
    EXPECT_FALSE(Root().Cashier->GetRewardEntryById(entry->Id)->IsConsumed());
}

TEST_F(GameServicesTest, ThePublicRecordFollowsPlayTimeAndLevel) {
    StartPastTutorial();
    const auto record = Game().PlayerInfoController->GetOwnDiscoveryInfo();
    const int64_t landed = record->LastOnlineTime;
    EXPECT_GT(landed, 0);
    EXPECT_EQ(record->STimeSpentGame, 0);

    while (Game().Pipeline->Time() < landed + 59'000) Headless.RunFrame(0.5);
    // The loop stops at the first frame that is 59 seconds or more past landing, just short of the
    // minute, so the record must not have moved yet. The next frame of 4 seconds crosses it.
    EXPECT_EQ(record->LastOnlineTime, landed);
    Headless.RunFrame(4);
    // The play time is 60,000 and not the 63 seconds or more that have gone by: the record moves
    // on by the full minute.
    EXPECT_EQ(record->STimeSpentGame, 60'000);
    EXPECT_EQ(record->STimeSpentBattle, 0);

    Change([](ModelCommandContext& context) { Root().Player->AddXp(1000, context, *Root().Cashier); });
    EXPECT_GT(record->PlayerLevel, VeteranLevel);
    EXPECT_EQ(record->PlayerLevel, Root().Player->Level);
}

TEST_F(GameServicesTest, TheTenStrongestCharactersMakeTheLeaderboardScore) {
    StartPastTutorial();
    // Ten equal characters fill all ten places, so the expected score is ten times the rating of
    // the last one given.
    for (int i = 0; i < 10; ++i) GiveCharacter("0035_Character_Nocturne", 20, 5);
    const auto strongest = Root().CharacterInventoryDynamic->Inventory.back()->GetPowerRating(Game().Content());

    // A reference to the controller's own field: it is empty or out of date now, and the waits
    // below see the board that is put there later.
    const auto& board = Game().LeaderboardController->Leaderboard;
    Game().LeaderboardController->LoadSharedLeaderboard("Power");
    // The score is sent after the player's entry exists, since the entry is what the next wait
    // reads.
    WaitUntil([&] { return board && board->Entries.Count() == 1; }, "the player to join");
    Game().UpdateTeamPowerToLeaderboard();
    WaitUntil([&] { return board->Entries.front().Score != 0; }, "the score");
    // The rating is multiplied before it becomes an integer. Ten ratings of 10.5 make 105, which
    // converting each of them first would not give.
    EXPECT_EQ(board->Entries.front().Score, (strongest * 10).ToInt32());
}

TEST_F(GameServicesTest, EveryLeaderboardThatArrivesIsKeptAndAnEmptyOneIsJoinedOnce) {
    StartPastTutorial();
    List<Guid> joined;
    const auto& pipeline = Game().Pipeline;
    // The handler writes to a local list, so it has to be removed before the test returns.
    const EventToken listening = pipeline->OnCommandExecuted.Add([&](const auto& command) {
        if (const auto join = command.template As<Model::JoinLeaderboardCommand>()) joined.Add(join->LeaderboardId);
    });
    const auto& kept = Game().LeaderboardController->Leaderboard;
    const Guid first = Guid::NewGuid(), second = Guid::NewGuid();

    const auto full = New<Model::SharedLeaderboardModel>();
    full->Entries.Add({.PlayerName = "Marlow", .Score = 7});
    // Raising the event by hand stands for an arrival from the service. This board already has an
    // entry, so it is kept without a join command.
    pipeline->OnSharedModel.Raise(first, full);
    EXPECT_EQ(kept, full);
    EXPECT_EQ(full->LeaderboardId, first);

    // A model of another type and a null one, both under the second id, must neither replace the
    // board that is kept nor cause a join.
    pipeline->OnSharedModel.Raise(second, New<Model::Guilds::InboxModel>());
    pipeline->OnSharedModel.Raise(second, nullptr);
    EXPECT_EQ(kept, full);
    EXPECT_THAT(joined, IsEmpty());

    const auto empty = New<Model::SharedLeaderboardModel>();
    pipeline->OnSharedModel.Raise(second, empty);
    EXPECT_EQ(kept, empty);
    EXPECT_EQ(empty->LeaderboardId, second);
    // Exactly one join, and for the second id: the filled board and the two ignored arrivals added
    // none.
    EXPECT_THAT(joined, ElementsAre(second));
    pipeline->OnCommandExecuted.Remove(listening);
}

TEST_F(GameServicesTest, TheFirstRowSwitchesAFeatureOffUntilTheNextUpdate) {
    StartPastTutorial();
    const auto config = New<Model::Killswitch::KillswitchConfig>();
    // Two rows name the same feature in different case. The match ignores case and the first row
    // wins, so the reason is "Stocktaking" and not "Later".
    config->FeatureSet = {{"sHoP", "Stocktaking"}, {"Shop", "Later"}, {"Weather", "Rain"}};
    KillswitchManager::Instance()->UpdateKillswitches(config);
    EXPECT_TRUE(IsKillswitched(GameFeature::Shop));
    EXPECT_FALSE(IsKillswitched(GameFeature::Guilds));
    EXPECT_EQ(KillswitchManager::Instance()->GetKillswitchReason(GameFeature::Shop), "Stocktaking");

    bool closed = false;
    KillswitchManager::DisplayKillswitchNotification(GameFeature::Shop, [&] { closed = true; });
    WaitForPopup<NotificationPopup>();
    Picture("shell/Killswitch");
    Ui.Tap("NotificationPopup/Ok");
    WaitUntil([&] { return closed; });

    // A null configuration lifts the switches that the previous one set.
    KillswitchManager::Instance()->UpdateKillswitches(nullptr);
    EXPECT_FALSE(IsKillswitched(GameFeature::Shop));
}

TEST_F(GameServicesTest, EachFailureIsNamedByItsKindAndOnlyAKnownKindEndsTheSession) {
    using Lumo::Sdk::SdkTransportError;
    struct Case {
        SdkTransportError Kind;
        const char* Title;
        const char* Name;
        bool EndsSession;
    };
    StartPastTutorial();
    for (const auto& [kind, title, name, endsSession] : std::vector<Case>{
             {SdkTransportError::Connection, "LOC_UI_NETWORK_ERROR_TITLE_CONNECTION", "Connection", true},
             {SdkTransportError::ExecuteCommand, "LOC_UI_NETWORK_ERROR_TITLE_EXECUTE_COMMAND", "ExecuteCommand", true},
             {SdkTransportError::Unknown, "LOC_UI_NETWORK_ERROR_TITLE_UNKNOWN", "Unknown", true},
             {SdkTransportError(42), "LOC_UI_NETWORK_ERROR_TITLE", "42", false},
         }) {
        SCOPED_TRACE(name);
        // Taken before the error, because the callback's effect is read from this session's state
        // and the reload puts another object in its place.
        const auto pipeline = Game().Pipeline;
        Game().ErrorCallback(kind, "Broken");
        WaitForPopup<NotificationPopup>();
        EXPECT_EQ(Ui.TextOf("NotificationPopup/Title"), Texts().GetText(title));
        EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), HasSubstr(Format("Error: {0} (-)", name)));
        // Read while the notice is still open: for the value 42, which has no name of its own, the
        // old session must still be connected, although tapping Ok reloads in that case too.
        EXPECT_EQ(pipeline->State() == Lumo::Sdk::ConnectionState::Disconnected, endsSession);
        // The log names the kind as the notice does, and an unnamed one appears as its number,
        // "42".
        EXPECT_THAT(TakeErrors(), ElementsAre(Format("Server error type: {0} error:Broken", name)));

        Ui.Tap("NotificationPopup/Ok");
        WaitUntilReady();
        WaitUntilLanded();
        EXPECT_NE(Game().Pipeline, pipeline);
    }
}

TEST_F(GameServicesTest, EachStatusHasItsNoticeAndItsWayOn) {
    using enum Lumo::Sdk::ServerStatusKind;
    using enum Lumo::Sdk::ServerStatusSeverity;
    struct Case {
        Lumo::Sdk::ServerStatus Status;
        std::string Says;
        bool Reloads;
    };
    StartPastTutorial();
    // A status of the Session kind opens nothing, not even as a warning.
    Game().ServerStatusCallback({Warning, Session, 0, "Of no interest"});
    EXPECT_FALSE(Popups().IsOpen<NotificationPopup>());

    for (const auto& [status, says, reloads] : std::vector<Case>{
             {{Warning, Maintenance, 7'200'000, ""}, "closes for repairs in 2", false},
             {{Info, HostMaintenance, 0, ""}, "another", true},
             {{Info, AccountRestore, 0, ""}, "saved game is back", true},
             {{Info, UpgradeVersion, 0, ""}, "newer version", false},
         }) {
        SCOPED_TRACE(says);
        const auto pipeline = Game().Pipeline;
        Game().ServerStatusCallback(status);
        WaitForPopup<NotificationPopup>();
        EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), HasSubstr(says));
        Ui.Tap("NotificationPopup/Ok");
        WaitUntil([] { return !IsOpen<NotificationPopup>(); });
        WaitUntilReady();
        WaitUntilLanded();
        // Maintenance and UpgradeVersion must leave the same pipeline in place, while
        // HostMaintenance and AccountRestore must bring a new one.
        EXPECT_EQ(Game().Pipeline != pipeline, reloads);
        // Game time has to run at its normal rate again once the notice has gone, whichever way it
        // led.
        EXPECT_EQ(Engine::Time::Scale(), 1);
    }
    EXPECT_EQ(Engine::Preferences::GetString("FTUEChoice"), "Play");
    // One matcher in the list means one opened page over the whole table, so three of the four
    // notices open none.
    EXPECT_THAT(Headless.Device.OpenedUrls, ElementsAre(StartsWith("market://details?id=")));

    // Only a new version of the application is one that the service takes.
    Game().Reload();
    WaitUntilReady();
    EXPECT_TRUE(Game().ShouldUpdateApp);
}

// The name is taken by value because a coroutine outlives the call that starts it, and a reference
// could dangle at the first suspension. The shared flag likewise stays valid if the test returns
// before the routine ends.
Engine::Routine LoadArena(std::string arena, std::shared_ptr<bool> loaded) {
    co_await BattleLaunch::LoadArena(std::move(arena));
    *loaded = true;
}

TEST_F(GameServicesTest, AnArenaAskedForUnderANoticeKeptOpenIsFetchedOnceTheNoticeHasGone) {
    using enum Lumo::Sdk::ServerStatusKind;
    using enum Lumo::Sdk::ServerStatusSeverity;
    StartPastTutorial();
    const std::string arena = Game().Content().Table<Model::FTUEBattlesList>().First()->ArenaLocation;
    // A precondition: with the bundles already present the load could finish without fetching
    // anything.
    ASSERT_FALSE(Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance()->HasAssetBundlesForAsset(arena));
    Game().ServerStatusCallback({Warning, UpgradeVersion, 0, ""});
    WaitForPopup<NotificationPopup>();

    const auto loaded = std::make_shared<bool>(false);
    Game().StartRoutine(LoadArena(arena, loaded));
    // The notice stays open for a second with the request already made, so the request meets the
    // open notice before the tap closes it.
    Headless.RunFor(1);
    Ui.Tap("NotificationPopup/Ok");
    WaitUntil([&] { return *loaded; }, "the arena");
}

}  // namespace
}  // namespace Velmora
