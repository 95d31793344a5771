/*
 * Moves memories between the inventory and a character, scraps them and tries to raise their
 * level. `Check` gives the first reason to refuse; `Execute` calls `RequireAccepted` before it
 * changes anything, and then relies on what `Check` established, such as that a cost row exists.
 * Costs are looked up by the memory's level and rarity, in `Check` and again in `Execute`.
 * Ownership is tested by `RefId`, so another memory with the same `Id` does not count.
 */
#include "model/character/memories/MemoryCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {
namespace {

// Shared by the refusals for a memory that is not where the command needs it: in the inventory, on
// the character, or with the player at all.
constexpr auto c_notFound = "LOC_ERROR_MEMORY_NOT_FOUND";
constexpr auto c_cannotUpgrade = "LOC_ERROR_MEMORY_CANNOT_UPGRADE";

std::optional<Refusal> RefuseUnlessInInventory(const MemoryModel& memory, const MemoryInventoryModel& inventory) {
    if (!inventory.Contains(memory.RefId)) return Refuse(c_notFound, "Memory not in inventory");
    return std::nullopt;
}

// The predicate holds a reference to `memory`, so it must not outlive it; both callers use it up
// at once in `Find`. The generic parameter lets it serve both tables.
auto HasLevelAndRarityOf(const MemoryModel& memory) {
    return [&memory](const auto& row) { return row->Level == memory.Level && row->Rarity == memory.Rarity; };
}

Shared<MemoryRemovalCosts> RemovalCostOf(const MemoryModel& memory, const IContentManager& content) {
    return content.Table<MemoryRemovalCostsList>().Find(HasLevelAndRarityOf(memory));
}

// The row of the current level prices the step to the next one: the row for level 3 covers the
// attempt to reach 4.
Shared<MemoryUpgrade> UpgradeOf(const MemoryModel& memory, const IContentManager& content) {
    return content.Table<MemoryUpgradeList>().Find(HasLevelAndRarityOf(memory));
}

}  // namespace

DESCRIBE(ChooseMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Character, Memory, MemoryInventory);
}

ChooseMemoryCommand::ChooseMemoryCommand(ModelRef<CharacterModel> character, ModelRef<MemoryModel> memory,
                                         ModelRef<MemoryInventoryModel> memoryInventory)
    : Character(character), Memory(memory), MemoryInventory(memoryInventory) {}

// An occupied place is no reason to refuse, since the memory in it is replaced.
std::optional<Refusal> ChooseMemoryCommand::Check(const CheckContext&) const {
    return RefuseUnlessInInventory(*Memory, *MemoryInventory);
}

void ChooseMemoryCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    Character->ChooseMemory(Memory.Ref());
    MemoryInventory->RemoveItemByModelRef(Memory->RefId);
}

DESCRIBE(RemoveMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, MemoryInventory, Character, Cashier);
}

RemoveMemoryCommand::RemoveMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CharacterModel> character,
                                         ModelRef<MemoryInventoryModel> memoryInventory, ModelRef<CashierModel> cashier)
    : Memory(memory), MemoryInventory(memoryInventory), Character(character), Cashier(cashier) {}

// The cost row comes first because the price test reads it. Of several reasons only the first is
// given: too little money hides a full inventory.
std::optional<Refusal> RemoveMemoryCommand::Check(const CheckContext& context) const {
    const Shared<MemoryRemovalCosts> cost = RemovalCostOf(*Memory, context.ContentManager);
    if (!cost) {
        return Refuse("LOC_ERROR_MEMORY_CANNOT_REMOVE",
                      "Removal cost definition not found from KEP level: {0}, rarity: {1}, kep entry count: {2}",
                      Memory->Level, Memory->Rarity, context.ContentManager.Table<MemoryRemovalCostsList>().Count());
    }
    if (!Cashier->CanAfford(cost->CurrencyType, cost->CurrencyCost, 0)) {
        return Refuse(NotEnoughCurrency, "Not enough currency to return memory to inventory, required currency {0} {1}",
                      cost->CurrencyCost, cost->CurrencyType);
    }
    if (!Character->MemoryContainer->HasMemory(*Memory)) {
        return Refuse(c_notFound, "Character doesn't have memory, youa re trying to remove");
    }
    if (MemoryInventory->IsFull())
        return Refuse("LOC_ERROR_MEMORY_INVENTORY_FULL", "Cannot remove memory, inventory is full");
    return std::nullopt;
}

void RemoveMemoryCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Not null here, as `Check` refuses a memory without a cost row.
    const Shared<MemoryRemovalCosts> cost = RemovalCostOf(*Memory, context.ContentManager);
    Character->MemoryContainer->RemoveMemory(*Memory);
    MemoryInventory->AddItem(Memory.Ref());
    Cashier->Pay(cost->CurrencyType, cost->CurrencyCost, CurrencyTarget::MemoryRemoval, context.Time);
}

DESCRIBE(ScrapMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, MemoryInventory);
}

ScrapMemoryCommand::ScrapMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<MemoryInventoryModel> memoryInventory)
    : Memory(memory), MemoryInventory(memoryInventory) {}

std::optional<Refusal> ScrapMemoryCommand::Check(const CheckContext&) const {
    return RefuseUnlessInInventory(*Memory, *MemoryInventory);
}

void ScrapMemoryCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    MemoryInventory->RemoveItemByModelRef(Memory->RefId);
}

DESCRIBE(UpgradeMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, Cashier, CharacterInventory, MemoryInventory);
}

UpgradeMemoryCommand::UpgradeMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CashierModel> cashier,
                                           ModelRef<CharacterInventoryModel> characterInventory,
                                           ModelRef<MemoryInventoryModel> memoryInventory)
    : Memory(memory), Cashier(cashier), CharacterInventory(characterInventory), MemoryInventory(memoryInventory) {}

std::optional<Refusal> UpgradeMemoryCommand::Check(const CheckContext& context) const {
    if (!IsOwned()) return Refuse(c_notFound, "Player doesn't own the memory");
    // Level 9 is the last that can be raised. `MaxLevel` is this command's own constant, while the
    // stat amounts take their maximum from the config, so a change to one does not reach the
    // other.
    if (Memory->Level >= MaxLevel) return Refuse(c_cannotUpgrade, "Memory already at max level");
    const auto upgrade = UpgradeOf(*Memory, context.ContentManager);
    if (!upgrade) {
        return Refuse(c_cannotUpgrade, "Memory upgrade definition not found for! MemoryID:{0}, Level:{1}, Rarity{2}",
                      Memory->Id, Memory->Level, Memory->Rarity);
    }
    if (!Cashier->CanAfford(upgrade->CostCurrencyType, upgrade->Cost, 0)) {
        return Refuse(NotEnoughCurrency, "Not enough cash for memory upgrade");
    }
    return std::nullopt;
}

void UpgradeMemoryCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Read before `Upgrade`, which raises the level and with it the row that would be found.
    const auto upgrade = UpgradeOf(*Memory, context.ContentManager);
    Cashier->Pay(upgrade->CostCurrencyType, upgrade->Cost, CurrencyTarget::MemoryUpgrade, 0);
    // The roll uses the memory's own generator, which also draws the milestone bonuses, so an
    // added or moved draw changes later results.
    const int32_t roll = Memory->UpgradeRandom->GetRandomInRange(0, 100);
    if (roll <= upgrade->SuccessPercent) Memory->Upgrade(context.ContentManager);
}

bool UpgradeMemoryCommand::IsOwned() const {
    // A memory that a character carries can be upgraded in place, so both homes count as owned.
    return MemoryInventory->Contains(Memory->RefId) || CharacterInventory->Inventory.Any([&](const auto& character) {
        return character->MemoryContainer->HasMemory(*Memory);
    });
}

}  // namespace Velmora::Model
