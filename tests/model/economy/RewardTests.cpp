/*
 * Checks the life of a reward entry: a pull records it in the cashier's ledger, it is given to the
 * player at once or later, a command collects it, and trimming or removal takes it out. Collecting
 * passes the items on to inventories, balances or the current case, and counts some of them in a
 * discovery profile. The second fixture builds on the first with a daily subscription and moves
 * the clock to see which entries are given.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/economy/RewardCommands.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/social/Discovery.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;
using Testing::FailureOf;

class Rewards : public Testing::RulesTest {
protected:
    Rewards() {
        // Without what a new player's missions have pulled in advance.
        Cashier().RewardEntries.clear();
        // The next id comes from this counter and not from the ledger's length, so both are reset
        // for the first pull to get id 0.
        Cashier().RewardEntryCount = 0;
    }
    // With available false the entry is recorded but not given, and cannot be collected until
    // GiveRewardEntryToPlayer is called.
    int64_t Pull(const std::string& box, bool available = true) {
        return Cashier()
            .PullGachabox(Context(),
                          {.BoxId = box, .RewardSource = RewardSource::Debug, .AvailableToPlayer = available})
            ->Id;
    }
    Shared<ConsumeRewardCommand> Collect(int64_t id) { return New<ConsumeRewardCommand>(Root(), id, profile); }
    static List<int64_t> Ids(const List<Shared<RewardEntry>>& entries) {
        return entries.Select([](const auto& entry) { return entry->Id; });
    }
    // Lists consumed entries as well as waiting ones.
    List<int64_t> Ledger() { return Ids(Cashier().RewardEntries); }

    const Shared<Discovery::PlayerDataInfoDiscovery> profile = New<Discovery::PlayerDataInfoDiscovery>();
};

// Before the player's own record has come, what it would count is counted in a blank one, and the entry is collected.
TEST_F(Rewards, AnEntryIsCollectedAlsoBeforeThePlayersRecordHasCome) {
    // Cash and memories are what the profile counts in the next test, so this box needs a record
    // that is not there.
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType  ItemId  SpecificItem  ItemRarity  AmountMin
        c1  Early  Currency  Cash    true          1           70
        m1  Early  Memory    Rain    true          3           0)");
    const int64_t id = Pull("Early");
    const int32_t cash = Balance(CurrencyType::Cash);
    Execute(New<ConsumeRewardCommand>(Root(), id, nullptr));
    EXPECT_EQ(Balance(CurrencyType::Cash), cash + 70);
    EXPECT_TRUE(Cashier().GetRewardEntryById(id)->IsConsumed());
}

// Without a Weight column each row is certain, so one pull brings all seven items. A currency's
// ItemId is matched without regard to case, as cASH shows. Cash goes from 1000 to 1070, and that
// 70 counts as bounty while the Diamond does not.
TEST_F(Rewards, EachItemGoesWhereItBelongs) {
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType           ItemId     SpecificItem  ItemRarity  AmountMin
        a1  All    Character          0003_Cleo  true          2           0
        a2  All    XpItem             Notes      true          1           0
        a3  All    Memory             Rain       true          3           0
        a4  All    EvolutionMaterial  Wire       true          2           4
        a5  All    Currency           cASH       true          1           70
        a6  All    Currency           Diamonds   true          1           1
        a7  All    PlayerXp           -          true          1           30)");
    const int64_t id = Pull("All");
    List<int64_t> announced;
    Cashier().OnRewardConsumed.Add([&](const Shared<RewardEntry>& entry) { announced.Add(entry->Id); });
    // Moves the clock so that the consume time differs from the creation time.
    Time += Minute;
    Execute(Collect(id));

    EXPECT_EQ(Root()->CharacterInventoryDynamic->GetItemById("0003_Cleo")->Progression->Rarity, 2);
    EXPECT_TRUE(Root()->XpItemInventoryDynamic->GetItemByIdIfExists("Notes"));
    EXPECT_EQ(Root()->MemoryInventoryDynamic->GetItemById("Rain")->Rarity, 3);
    EXPECT_EQ(Root()->EvolutionMaterialsDynamic->GetAmount("Wire", 0, 2), 4);
    EXPECT_EQ(Balance(CurrencyType::Cash), 1070);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 51);
    EXPECT_EQ(Player().CurrentLevelXP, 30);
    EXPECT_EQ(profile->SBountyCollected, 70);
    EXPECT_EQ(profile->SMemoriesCollect, 1);
    EXPECT_EQ(Cashier().GetRewardEntryById(id)->RewardConsumeTime, Time);
    EXPECT_THAT(announced, ElementsAre(id));
}

// With no case selected the first Intel is lost, yet its entry counts as consumed; the 10 come
// from the second alone.
TEST_F(Rewards, IntelCountsForTheCurrentCaseOrIsLost) {
    CaseContainerModel& cases = *Root()->CaseContainerDynamic;
    Consume(Pull("Intel"));
    cases.SelectCase(1, Context(), Cashier());
    Consume(Pull("Intel"));
    EXPECT_EQ(cases.GetCurrentCase()->Intel, 10);
    EXPECT_THAT(Cashier().GetUnconsumedRewardEntries(), ElementsAre());
}

// Entry 0 is given and entry 1 held back. The unconsumed list leaves out an entry that has not
// been given.
TEST_F(Rewards, OnlyAGivenEntryCanBeCollectedAndOnlyOnce) {
    Pull("Cash");
    const int64_t id = Pull("Cash", false);
    EXPECT_EQ(RefusalOf(Collect(7)), "No reward entry found with Guid:7 c1:2 v:e:0 : 01 : 1");
    EXPECT_EQ(RefusalOf(Collect(id)), "Reward entry not available to player id:1 source:Debug created:1700000000000");
    EXPECT_THAT(Ids(Cashier().GetUnconsumedRewardEntries()), ElementsAre(0));

    Cashier().GiveRewardEntryToPlayer(id, Context());
    Execute(Collect(id));
    EXPECT_EQ(RefusalOf(Collect(id)), "Reward entry already consumed id:1 source:Debug created:1700000000000");
}

// The full inventory stops the collection at the first item, before the Cash behind it. The second
// attempt takes up the same entry, and 1000 + 5 shows that the Cash is paid once.
TEST_F(Rewards, ACollectionThatFailedGoesOnWhereItStopped) {
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType  ItemId  ItemRarity  AmountMin
        p1  Pair   XpItem    -       1           0
        p2  Pair   Currency  Cash    1           5)");
    const int64_t id = Pull("Pair");
    Root()->XpItemInventoryDynamic->Capacity = 0;
    EXPECT_EQ(FailureOf([&] { Execute(Collect(id)); }), "Inventory is full");

    Root()->XpItemInventoryDynamic->IncreaseCapacity(1);
    Execute(Collect(id));
    EXPECT_EQ(Balance(CurrencyType::Cash), 1005);
    EXPECT_TRUE(Root()->XpItemInventoryDynamic->IsFull());
}

// An unknown kind gets through the pull with a null RewardId and is turned down only when
// collected.
TEST_F(Rewards, AnItemOfAnUnknownKindIsRefused) {
    Row<GachaBoxList>("b1").ItemType = static_cast<ItemType>(42);
    const int64_t entry = Pull("Cash");
    EXPECT_TRUE(Cashier().GetRewardEntryById(entry)->Items().front()->RewardId.IsNull());
    EXPECT_EQ(ContentFailureOf(Collect(entry)), "Unhandled reward type: 42");
}

TEST_F(Rewards, CommandsFindWhatWasPulledInOneSessionAndCollectedInTheNext) {
    const int64_t character = Pull("Character");
    const int64_t memory = Pull("Memory");
    SaveAndReload();
    // Read after the reload and before collecting, so an id handed out by collecting or choosing
    // would move it.
    const int64_t lastId = Root()->RunningRefId;
    Consume(character);
    Consume(memory);

    const auto memories = Root()->MemoryInventoryDynamic.Ref();
    Run<ChooseMemoryCommand>(Root()->CharacterInventoryDynamic->Inventory[0], memories->Inventory[0], memories);
    EXPECT_TRUE(memories->IsEmpty());
    EXPECT_EQ(Root()->RunningRefId, lastId);
}

// Entries are consumed in the order 3, 1, 0, 4, a second apart, and 2 waits. A limit of 0 clears
// nothing and logs a warning. A limit of 2 keeps 3 and 1, the first consumed, and entry 2 on top
// of them. The next pull gets 5, so the ids of removed entries do not come back.
TEST_F(Rewards, TrimmingKeepsThoseConsumedFirstAndAllThatWait) {
    for (int i = 0; i < 5; ++i) Pull("Cash");
    for (const int64_t id : {3, 1, 0, 4}) {
        Time += Second;
        Consume(id);
    }
    Row<ConfigList>().MaxNumberOfConsumedRewardsToKeep = 0;
    Run<ClearConsumedRewardsCommand>(Root()->Cashier);
    EXPECT_THAT(Ledger(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(Services.Warnings, ElementsAre(testing::HasSubstr("consumed rewards won't be cleared")));

    Row<ConfigList>().MaxNumberOfConsumedRewardsToKeep = 2;
    Run<ClearConsumedRewardsCommand>(Root()->Cashier);
    EXPECT_THAT(Ledger(), ElementsAre(1, 2, 3));
    EXPECT_EQ(Pull("Cash"), 5);
}

// The first two calls pass over a given entry without failing.
TEST_F(Rewards, AGivenEntryIsRemovedOnlyByForce) {
    const int64_t id = Pull("Cash");
    Cashier().CancelUngivenReward(id);
    Cashier().RemoveRewardEntries({id});
    EXPECT_THAT(Ledger(), ElementsAre(id));
    Cashier().ForceRemoveReward(id);
    EXPECT_THAT(Ledger(), ElementsAre());
}

TEST_F(Rewards, AnEntryDescribesItselfForTheLog) {
    Row<GachaBoxList>("b5").AlignmentInclude = "2";
    EXPECT_EQ(Cashier().GetRewardEntryById(Pull("Material"))->ToString(),
              "RewardEntry - Id:0 ItemCount:1 IsShownToPlayer:False AvailableToPlayer:True IsConsumed:False "
              "RewardCreationTime:1700000000000 RewardConsumeTime:0 RewardSource:Debug \nItems"
              "RewardItem - RewardType:EvolutionMaterial Item:(Id:Wire Amount:3 Alignment:0 Rarity:1) RewardId:Wire "
              "RewardAmount:3 IsConsumed:False CurrencySource:None IsScrapped:False \n\n");
}

/// Entry 0 started a subscription of four daily cycles, whose rewards are the entries 1 to 4.
class Subscription : public Rewards {
protected:
    // The definition names a box for each cycle and the cycle's length in minutes: 24 * 60 is a
    // day. Content must be changed before the pull, since collecting that entry starts the
    // subscription.
    Subscription() {
        Content.Edit<SoftSubscriptionDefinition>() = {{"Cash", "Cash", "Cash", "Cash"}, {1, 1, 1, 1}, 24 * 60};
        Row<GachaBoxList>("b6").ItemType = ItemType::SoftSubscription;
        Consume(Pull("Intel"));
    }
    // The time counts from the start, not from the previous call, so a later call can go back. The
    // result includes entries given by earlier calls that still wait.
    List<int64_t> GivenAfter(int64_t elapsed) {
        Time = start + elapsed;
        Run<CheckSubscriptionsCommand>(Root()->Cashier, Root()->SoftSubscriptionsModelDynamic);
        return Ids(Cashier().GetUnconsumedRewardEntries());
    }
    bool IsRunning() { return !Root()->SoftSubscriptionsModelDynamic->SoftSubscriptions.empty(); }

    // Set before the constructor's body runs, so it is the time at which the subscription starts.
    const int64_t start = Time;
};

// One hour falls in cycle 0, which gives nothing; 25 hours fall in cycle 1, which gives entry 2. A
// time before the start neither gives nor ends anything. Three days reach the last cycle, 3: entry
// 4 is given, the subscription ends, and entries 1 and 3, which were not given, leave the ledger.
TEST_F(Subscription, GivesTheRewardOfEachLaterCycleThatIsClaimedInTime) {
    EXPECT_THAT(GivenAfter(Hour), ElementsAre());
    EXPECT_THAT(GivenAfter(25 * Hour), ElementsAre(2));
    EXPECT_THAT(GivenAfter(-2 * Day), ElementsAre(2));
    EXPECT_TRUE(IsRunning());
    EXPECT_THAT(GivenAfter(3 * Day), ElementsAre(2, 4));
    EXPECT_THAT(Ledger(), ElementsAre(0, 2, 4));
    EXPECT_FALSE(IsRunning());
}

// The claims are for cycles 1, 2 and 1 again, so LastClaimCycle falls back from 2. Entry 2 is not
// listed twice, but its given time is overwritten.
TEST_F(Subscription, AClockThatWentBackClaimsTheEarlierCycleAgain) {
    GivenAfter(25 * Hour);
    GivenAfter(49 * Hour);
    EXPECT_THAT(GivenAfter(26 * Hour), ElementsAre(2, 3));
    EXPECT_EQ(Root()->SoftSubscriptionsModelDynamic->SoftSubscriptions[0].LastClaimCycle, 1);
    EXPECT_EQ(Cashier().GetRewardEntryById(2)->RewardGivenTime, start + 26 * Hour);
}

// Four days lie past cycles 0 to 3, so one check ends the subscription and takes out entries 1 to
// 4.
TEST_F(Subscription, ThatWasNeverClaimedLeavesNothingBehind) {
    EXPECT_THAT(GivenAfter(4 * Day), ElementsAre());
    EXPECT_THAT(Ledger(), ElementsAre(0));
    EXPECT_FALSE(IsRunning());
}

}  // namespace
}  // namespace Velmora::Model
