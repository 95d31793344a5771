/*
 * Exercises memories from their slot draw and level curve through installing, removing, scrapping
 * and upgrading, mostly by running commands against one shared root model. The fixture keeps a
 * character, the memory inventory and the roster of that root, and a test usually moves a memory
 * from the inventory into a slot of the character before it reads stats or expects a refusal.
 * Content rows are edited in the middle of tests, so later expectations rest on the edits above
 * them.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/content/MemoryTables.h"
#include "support/model/RulesTest.h"
#include "support/model/Skirmish.h"

namespace Velmora::Model {
namespace {

using Testing::FailureOf;
using enum MemorySlotType;

class MemoriesTest : public Testing::RulesTest {
protected:
    const Shared<CharacterModel> _ada = GiveCharacter("0001_Ada");
    const Shared<MemoryInventoryModel> _inventory = Root()->MemoryInventoryDynamic.Ref();
    const Shared<CharacterInventoryModel> _roster = Root()->CharacterInventoryDynamic.Ref();

    // The slot is written before the command runs, because the command takes no slot argument and
    // the memory itself carries its place.
    Shared<MemoryModel> Install(const std::string& id, MemorySlotType slot) {
        const auto memory = GiveMemory(id);
        memory->Slot = slot;
        Run<ChooseMemoryCommand>(_ada, memory, _inventory);
        return memory;
    }
};

// Only RefId differs between the rounds, so the id alone accounts for the changing slots while the
// time is held at 1000. Ids 3 and 6 both get AdolescentA, so two ids may share a slot.
TEST_F(MemoriesTest, TheSlotIsDrawnFromTheTimeAndTheId) {
    Time = 1000;
    MemoryModel memory;
    List<MemorySlotType> slots;
    for (memory.RefId = 1; memory.RefId <= 6; ++memory.RefId) {
        memory.Init("Rain", 1, 1, Context());
        slots.Add(memory.Slot);
    }
    EXPECT_EQ(slots, (List<MemorySlotType>{ChildhoodA, RecentB, AdolescentA, ChildhoodB, RecentA, AdolescentA}));
}

TEST_F(MemoriesTest, AStatGrowsWithTheLevelAndTheLastLevelAddsItsBoostWhateverTheSign) {
    const auto amount = [&](int32_t level, bool upgraded) {
        return GiveMemory("Rain", level)->GetMemoryStats(Content, upgraded).Entries[0].Value;
    };
    // The upgraded amount looks one level ahead: level 9 upgraded already gives the 23 of level
    // 10, and level 10 stays there because no level follows it.
    EXPECT_EQ((List<FixedPoint>{amount(1, false), amount(1, true), amount(9, true), amount(10, true)}),
              (List<FixedPoint>{5, 6, 23, 23}));
    Row<MemoryStatBonusesList>("MoreAttack").PositiveEffect = false;
    // Only the grown part of 13 changes its sign; the boost of 10 is still added, which gives -3
    // and not -23.
    EXPECT_EQ(amount(10, false), -13 + 10);

    Row<MemoryCurvesNewList>().StartingLevelAmount = 1.2f;
    Row<MemoryCurvesNewList>().LevelGain = 0.3f;
    // 1.2 + 4 * 0.3 is 2.4, and 2.4 * 65536 is 157286.4, of which the raw value keeps the whole
    // part. The minus remains from PositiveEffect, switched off above.
    EXPECT_EQ(amount(4, false).Value, -157'286);
    EXPECT_EQ(FailureOf([&] { GiveMemory("Rain", 1, 4)->GetMemoryStats(Content); }),
              "Couldn't find curve #1 & rarity '4'");
}

TEST_F(MemoriesTest, EachCompleteSetAddsItsBonusToTheCharacter) {
    for (const MemorySlotType slot : {ChildhoodA, ChildhoodB, RecentA, RecentB}) Install("Rain", slot);
    Install("Sirens", AdolescentA);
    // Taken before the tables change, so that the later rating can be compared with it: five
    // memories at 3 each add 15.
    const FixedPoint rating = _ada->GetPowerRating(Content);
    EXPECT_EQ(_ada->StatsModel->Stats->Attack.FinalValue(), 100 + 5 * 5);
    EXPECT_EQ(_ada->StatsModel->Stats->Health.FinalValue(), 400 + 2 * 50);

    AddRows<MemoriesPowerCurveList>("Rarity Level Value\n1 1 3");
    Row<MemoryStatBonusesList>("MoreAttack").IsNOTCombat = true;
    EXPECT_EQ(_ada->GetPowerRating(Content), rating + 5 * 3);

    Row<MemoryStatBonusesList>("SetHealth").SetBonus = false;
    EXPECT_EQ(FailureOf([&] { _ada->UpdateStats(Content); }),
              "Stat that is not marked as set bonus, is tried to use as set bonus!, stat id: SetHealth");
}

TEST_F(MemoriesTest, ABonusWithoutARowIsPassedOverByTheStatsButFailsThePowerRating) {
    Install("Rain", ChildhoodA)->MilestoneStatIds.Add("Gone");
    _ada->UpdateStats(Content);
    // The one installed memory still gives its own 5, so the unknown id costs nothing but its own
    // bonus.
    EXPECT_EQ(_ada->StatsModel->Stats->Attack.FinalValue(), 100 + 5);
    EXPECT_EQ(FailureOf([&] { _ada->GetPowerRating(Content); }),
              "BinaryKep/MemoryStatBonusesList has no row with id 'Gone'");
}

TEST_F(MemoriesTest, WithoutAdvancedMemoriesAPeriodHasOnePlace) {
    CharacterMemoryContainerModel container;
    container.Init(false);
    container.ChooseMemory(Install("Rain", AdolescentB));
    container.ChooseMemory(Install("Sirens", AdolescentA));
    EXPECT_EQ(container.GetInstalledMemoryCount(), 1);
    // The second memory went to AdolescentA yet is found under AdolescentB, since both slots of a
    // period lead to the same place here. The character's own container keeps the two apart.
    EXPECT_EQ(container.GetMemoryInSlot(AdolescentB)->Id, "Sirens");
    EXPECT_EQ(_ada->MemoryContainer->GetInstalledMemoryCount(), 2);
}

TEST_F(MemoriesTest, InstallingOverAMemoryDestroysIt) {
    const auto lost = Install("Rain", RecentA);
    const auto kept = Install("Sirens", RecentA);
    EXPECT_TRUE(_ada->MemoryContainer->GetAllMemories() == List<Shared<MemoryModel>>{kept});
    // The replaced memory does not come back to the inventory, so the commands below that look for
    // it find no owner.
    EXPECT_TRUE(_inventory->IsEmpty());
    EXPECT_EQ(Refusal<UpgradeMemoryCommand>(lost, Root()->Cashier, _roster, _inventory),
              "Player doesn't own the memory");
    EXPECT_EQ(Refusal<ChooseMemoryCommand>(_ada, kept, _inventory), "Memory not in inventory");
    EXPECT_EQ(Refusal<ScrapMemoryCommand>(kept, _inventory), "Memory not in inventory");
}

TEST_F(MemoriesTest, RemovingAMemoryCostsAndNeedsRoom) {
    const auto memory = Install("Rain", RecentA);
    const auto spare = GiveMemory("Rain");
    // Each step below clears the obstacle of the step before, so that a single reason to refuse is
    // left.
    const auto refusal = [&](const auto& which) {
        return Refusal<RemoveMemoryCommand>(which, _ada, _inventory, Root()->Cashier);
    };
    EXPECT_EQ(refusal(memory), "Removal cost definition not found from KEP level: 1, rarity: 1, kep entry count: 0");
    AddRows<MemoryRemovalCostsList>("Level Rarity CurrencyCost CurrencyType\n1 1 51 Diamonds");
    EXPECT_EQ(refusal(memory), "Not enough currency to return memory to inventory, required currency 51 Diamonds");
    Row<MemoryRemovalCostsList>().CurrencyCost = 20;
    EXPECT_EQ(refusal(spare), "Character doesn't have memory, youa re trying to remove");
    _inventory->Capacity = 1;
    EXPECT_EQ(refusal(memory), "Cannot remove memory, inventory is full");

    Run<ScrapMemoryCommand>(spare, _inventory);
    Run<RemoveMemoryCommand>(memory, _ada, _inventory, Root()->Cashier);
    EXPECT_TRUE(_inventory->Contains(memory) && !_ada->MemoryContainer->HasMemory(*memory));
    // A start of 50 less the cost of 20 leaves 30, so the refused attempts took nothing.
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 30);
}

TEST_F(MemoriesTest, AnUpgradeIsPaidWhetherOrNotItsRollSucceeds) {
    const auto memory = Install("Rain", RecentA);
    const auto refusal = [&] { return Refusal<UpgradeMemoryCommand>(memory, Root()->Cashier, _roster, _inventory); };
    EXPECT_EQ(refusal(), "Memory upgrade definition not found for! MemoryID:Rain, Level:1, Rarity1");
    AddRows<MemoryUpgradeList>("Rarity Level Cost CostCurrencyType\n1 2 400 Cash");
    memory->Level = 2;

    for (const int32_t margin : {-1, 0}) {
        // The roll is foretold on a copy, which leaves the memory's own generator where it was.
        // With a roll of 40 the chance becomes 39, which fails and keeps level 2, then 40 for a
        // roll of 40, which succeeds and gives level 3.
        Row<MemoryUpgradeList>().SuccessPercent = RandomModel(*memory->UpgradeRandom).Next(101) + margin;
        Run<UpgradeMemoryCommand>(memory, Root()->Cashier, _roster, _inventory);
        EXPECT_EQ(memory->Level, 3 + margin);
    }
    EXPECT_EQ(memory->MilestoneStatIds, List<std::string>{"MoreAttack"});
    EXPECT_EQ(memory->UpgradeRandom->CallCount, 4);

    // Back at level 2 the row costing 400 applies again, so the lack of cash is what stops the
    // third attempt.
    memory->Level = 2;
    EXPECT_EQ(refusal(), "Not enough cash for memory upgrade");
    memory->Level = 10;
    EXPECT_EQ(refusal(), "Memory already at max level");
}

}  // namespace
}  // namespace Velmora::Model
