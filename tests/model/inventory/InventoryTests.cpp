#include "model/character/XpItemModel.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using Inventory = Testing::RulesTest;
using testing::ElementsAre;
using Testing::FailureOf;

TEST_F(Inventory, TellsCopiesOfOneItemApartByReference) {
    auto& items = *Root()->XpItemInventoryDynamic;
    const auto first = GiveXpItem("Notes");
    const auto other = GiveXpItem("Manual");
    const auto second = GiveXpItem("Notes");

    EXPECT_EQ(FailureOf([&] { items.AddItem(second); }), "Item already in inventory id: Notes");
    const auto& notes = items.GetItemsById("Notes");
    EXPECT_THAT(notes, ElementsAre(first, second));
    EXPECT_EQ(&items.GetItemsById("Manual"), &notes);
    EXPECT_THAT(notes, ElementsAre(other));
    EXPECT_EQ(items.GetItemByModelRef(second->RefId), second);

    EXPECT_TRUE(items.RemoveItemById("Notes"));
    EXPECT_FALSE(items.RemoveItemByModelRef(first->RefId));
    EXPECT_THAT(items.Inventory, ElementsAre(other, second));
    EXPECT_EQ(FailureOf([&] { items.GetItemById("notes"); }), "Could not find item with id:notes from inventory");
    EXPECT_EQ(FailureOf([&] { items.GetItemByModelRef(-1); }), "Could not find item with Refid:-1 from inventory");
}

TEST_F(Inventory, GrowsUpToItsMaximumCapacity) {
    auto& items = *Root()->XpItemInventoryDynamic;
    EXPECT_THROW(items.Init(5, 3), ArgumentException);
    items.Init(8, 10);
    items.IncreaseCapacity(1);
    EXPECT_EQ(items.Capacity, 9);
    items.IncreaseCapacity(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(items.Capacity, 10);
}

}  // namespace
}  // namespace Velmora::Model
