/*
 * Creates players from the content tables and runs the player, settings and blackboard commands on
 * them, checking the resulting model, its refusals and the recorded analytics. The fixture
 * supplies a created player, and a test that edits a setting read at creation calls CreatePlayer
 * again to see its effect. Time is a plain variable that tests move by hand, so dates can be
 * compared exactly. Snapshots written as JSON show that a command changed nothing beyond what is
 * expected.
 */
#include "core/types/Json.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/content/Killswitch.h"
#include "model/content/MapTables.h"
#include "model/content/TableGroups.h"
#include "model/player/AnalyticsCommands.h"
#include "model/player/BlackboardModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerCommands.h"
#include "model/player/SettingsModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/LocationModel.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using Fields = OrderedMap<std::string, std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

using NewPlayer = Testing::RulesTest;

// The default name carries a number taken from the clock: moving Time by 123'456 turns Detective0
// into Detective1234. The wallet check also fixes the order of the currencies, and shows that
// StartEvidences has no say in the starting Evidence, which is 6 and not 99.
TEST_F(NewPlayer, StartsAsTheSettingsSay) {
    EXPECT_EQ(Player().GetFullName(), "Detective0#XQEPX");
    EXPECT_EQ(Player().Level, 1);
    EXPECT_EQ(Root()->LocationModelDynamic->CurrentLocationId, "Harbour");

    Row<ConfigList>().StartEvidences = 99;
    Time += 123'456;
    CreatePlayer();
    EXPECT_EQ(Player().Name, "Detective1234");
    const auto wallet =
        Cashier().Currencies.Select([](const auto& held) { return Format("{0} {1}", held->Type, held->Value); });
    EXPECT_THAT(wallet, ElementsAre("Cash 1000", "Diamonds 50", "GachaTokenA 2", "GachaTokenB 0", "GachaTokenC 0",
                                    "GachaTokenD 0", "Gas 20", "Evidence 6"));
}

TEST_F(NewPlayer, GetsReferenceIdsInTheServicesOrder) {
    const auto root = Root();
    // Ids are handed out in order of creation, so creating one more model, or the same ones in
    // another order, shifts the later numbers. The gap from 5 to 12 is eight ids, as many as the
    // wallet has currencies.
    EXPECT_THAT((List<int64_t>{root->RefId, root->Player->RefId, root->Settings->RefId, root->Cashier->RefId,
                               root->Blackboard->RefId, root->ShopModelDynamic.RefId(),
                               root->SoftSubscriptionsModelDynamic.RefId(), root->CharacterInventoryDynamic.RefId(),
                               root->XpItemInventoryDynamic.RefId(), root->MemoryInventoryDynamic.RefId(),
                               root->Gacha.RefId()}),
                ElementsAre(1, 2, 3, 4, 13, 14, 15, 16, 17, 18, 19));
}

TEST_F(NewPlayer, IsLeftAloneByASecondCreationAndByAReload) {
    const std::string created = Snapshot();
    Time += Day;
    // Creation fills in what is absent and leaves the rest, so a second run a day later changes no
    // field, not even one that depends on the time.
    Run<CreatePlayerCommand>(Root());
    SaveAndReload();
    EXPECT_THAT(Json::Differences(created, Snapshot()), IsEmpty());

    // With one part missing, the same command makes just that part again, with its default
    // language.
    Root()->Settings = nullptr;
    Run<CreatePlayerCommand>(Root());
    EXPECT_EQ(Root()->Settings->CurrentLanguage, "en-US");
}

TEST_F(NewPlayer, HasEmptyTutorialModelsWhileTheTutorialIsSwitchedOff) {
    // The list is tested for presence, not for length: with the tutorial switched off it is
    // absent, and a save and reload must not turn that into an empty list.
    EXPECT_TRUE(Root()->FTUEModelDynamic->RemainingFTUEList);
    Content.Edit<Killswitch::KillswitchConfig>().FeatureSet = {{.Feature = "ftue"}};
    CreatePlayer();
    SaveAndReload();
    EXPECT_FALSE(Root()->FTUEModelDynamic->RemainingFTUEList);
    EXPECT_FALSE(Root()->FTUEBattlesModelDynamic->CompletedFTUEBattles);
}

TEST_F(NewPlayer, NeedsOnlyTheTablesOfTheFirstTwoLoadGroups) {
    // Releasing the later tables makes creation fail if it starts to read one of them. That would
    // matter to a session which creates the player before everything is loaded.
    for (const std::string& path : RemainingTables()) Content.ReleaseContent(path);
    CreatePlayer();
    EXPECT_EQ(Root()->GetDynamicRefs().size(), 16u);
}

TEST_F(NewPlayer, NeedsSomewhereToStart) {
    // The starting place is looked for among the locations that are not locked at the start, so
    // locking them all leaves none to choose.
    for (const auto& location : Content.Edit<MapLocationsList>()) location->LockedAtStart = true;
    EXPECT_EQ(Testing::FailureOf([&] { CreatePlayer(); }),
              "BinaryKep/MapLocationsList has no row with a location to start at");
}

TEST_F(NewPlayer, ChoosesOneOfThePlayerCharactersOnce) {
    // The cell is a list for the whole team; the player character takes its first entry, level 4,
    // and leaves the 9.
    Row<ConfigList>().StartTeamLevel = "4,9";
    Row<ConfigList>().StartTeamRarity = "2";
    EXPECT_EQ(Refusal<SelectPlayerCharacterCommand>(Root(), "0003_Cleo"),
              "Character id: '0003_Cleo' not allowed as player character");

    Run<SelectPlayerCharacterCommand>(Root(), "0002_Ben");
    const auto ben = Root()->CharacterInventoryDynamic->GetItemById("0002_Ben");
    EXPECT_EQ(ben->Progression->Level, 4);
    EXPECT_EQ(ben->Progression->Rarity, 2);
    // The character and its progression take two consecutive ids, the character first.
    EXPECT_EQ(ben->Progression->RefId, ben->RefId + 1);
    // The refused Cleo did not use up the choice, but Ben did: from then on even an allowed
    // character is turned down.
    EXPECT_EQ(Refusal<SelectPlayerCharacterCommand>(Root(), "0001_Ada"), "Player character ID is already set");
}

// A player character that cannot be made leaves the choice open: stored first, the choice would refuse every later
// one while the roster lacks the character.
TEST_F(NewPlayer, KeepsTheChoiceOpenWhenThePlayerCharacterCannotBeMade) {
    Row<ConfigList>().StartTeamLevel = {};
    EXPECT_EQ(ContentFailure<SelectPlayerCharacterCommand>(Root(), "0002_Ben"),
              "Config row '' has no StartTeamLevel cell");
    EXPECT_TRUE(Player().PlayerCharacterId.empty());
    // The cashier holds its own copy of the id, so both copies have to stay empty after the
    // failure, or the two models would disagree.
    EXPECT_TRUE(Cashier().PlayerCharacterId.empty());

    Row<ConfigList>().StartTeamLevel = "1";
    Run<SelectPlayerCharacterCommand>(Root(), "0002_Ben");
    EXPECT_EQ(Player().PlayerCharacterId, "0002_Ben");
}

using PlayerCommands = Testing::RulesTest;

TEST_F(PlayerCommands, StoreWhatThePlayerChose) {
    const auto root = Root();
    Run<SetAudioCommand>(root->Settings, false, true);
    Run<SetLanguageCommand>(root->Settings, "fi-FI");
    Run<SetOpeningTextSeenCommand>(root->Blackboard);
    Run<SetLocationCommand>(root->LocationModelDynamic, "Market", LocationModel::Occupants{{3, {.isNPC = true}}});
    Run<StoreTeamCompositionCommand>(root->Blackboard, 2, List<int64_t>{30, 31, 32});
    // The second, shorter team overwrites slots 0 and 1 and leaves slot 2 with its 32. A caller
    // that wants a slot emptied has to pass -1 for it.
    Run<StoreTeamCompositionCommand>(root->Blackboard, 2, List<int64_t>{40, -1});

    EXPECT_EQ(Json::Write(*root->Settings),
              R"({"RefId":3,"CurrentLanguage":"fi-FI","Test":null,"Music":false,"Effects":true})");
    EXPECT_TRUE(root->Blackboard->BoolValues.At("OpeningTextShown"));
    EXPECT_EQ(Json::Write(root->Blackboard->LongValues),
              R"({"Team_2.Slot_0":40,"Team_2.Slot_1":-1,"Team_2.Slot_2":32})");
    EXPECT_EQ(root->LocationModelDynamic->CurrentLocationId, "Market");
    EXPECT_TRUE(root->LocationModelDynamic->Characters.At(3).isNPC);
}

TEST_F(PlayerCommands, ANewNameShowsOnceTheCacheIsCleared) {
    // Makes sure the full name is cached before the rename. SetNameCommand changes the name but
    // not the cache, so a plain read still gives the old text until a call with true rebuilds it.
    Player().GetFullName();
    Run<SetNameCommand>(Root()->Player, "Zoë");
    EXPECT_TRUE(Player().IsNameSetted);
    EXPECT_EQ(Player().GetFullName(), "Detective0#XQEPX");
    EXPECT_EQ(Player().GetFullName(true), "Zoë#XQEPX");
}

TEST_F(PlayerCommands, PuttingTheTermsOffIsNotAcceptingThem) {
    // True means "later": it stamps TermsLaterTimestamp and leaves the acceptance at 0. Accepting
    // a day afterwards keeps the earlier stamp, so both dates can be read.
    Run<AcceptTermsPrivacyCommand>(Root()->Player, true);
    EXPECT_EQ(Player().TermsAcceptedTimestamp, 0);
    Time += Day;
    Run<AcceptTermsPrivacyCommand>(Root()->Player, false);
    EXPECT_EQ(Player().TermsAcceptedTimestamp, Time);
    EXPECT_EQ(Player().TermsLaterTimestamp, Time - Day);
}

TEST_F(PlayerCommands, AskingForDeletionAgainKeepsTheFirstDate) {
    Row<ConfigList>().MarkedForDeletionGracePeriodDays = 30;
    Run<MarkForDeletionCommand>(Root()->Player, true);
    Time += 5 * Day;
    Run<MarkForDeletionCommand>(Root()->Player, true);
    // The date was set to day 30 by the first request. Five days on it is 25 days away; had the
    // second request moved it, it would be 30.
    EXPECT_EQ(Player().MarkedForDeletion, Time + 25 * Day);
    Run<MarkForDeletionCommand>(Root()->Player, false);
    EXPECT_EQ(Player().MarkedForDeletion, 0);
}

TEST_F(PlayerCommands, AnalyticsArriveWithTheService) {
    // Pairs a command with the exact fields it should record. The button case passes z before a to
    // show that extra fields keep the caller's order, and the custom case shows that an empty
    // value is still recorded. The device case sets a DeviceId that must not appear among the
    // fields.
    const std::pair<Shared<ModelCommand>, Fields> cases[] = {
        {New<BatteryLevelAnalyticsCommand>(80), {{"BatteryLevel", "80"}}},
        {New<ButtonAnalyticsCommand>("Play", Fields{{"z", "1"}, {"a", "2"}}),
         {{"button_pressed", "Play"}, {"z", "1"}, {"a", "2"}}},
        {New<CharacterNodeAnalyticsCommand>("Giver"), {{"button_scenecharacter", "Giver"}}},
        {New<CustomAnalyticsCommand>("Shown", ""), {{"Shown", ""}}},
        {New<DeviceInfoAnalyticsCommand>(
             DeviceInfo{.DeviceId = "x", .OSFamily = "Linux", .InstallerPackageName = "apt"}),
         {{"device_DeviceOSFamily", "Linux"}, {"device_InstallerPackageName", "apt"}}},
    };
    for (const auto& [command, expected] : cases) {
        Execute(command);
        Fields recorded = Recorded();
        // These two accompany the command's own fields and are taken out so that the table above
        // need not repeat them.
        recorded.Remove("command_type");
        recorded.Remove("command_time");
        // Comparing the written JSON makes the order of the fields count as well as their values.
        EXPECT_EQ(Json::Write(recorded), Json::Write(expected));
    }
}

}  // namespace
}  // namespace Velmora::Model
