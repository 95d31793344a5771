#include "model/character/memories/MemoryCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {
namespace {

void RequireInInventory(const MemoryModel& memory, const MemoryInventoryModel& inventory) {
    if (!inventory.Contains(memory.RefId)) throw Exception("Memory not in inventory");
}

auto HasLevelAndRarityOf(const MemoryModel& memory) {
    return [&memory](const auto& row) { return row->Level == memory.Level && row->Rarity == memory.Rarity; };
}

}  // namespace

DESCRIBE(ChooseMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Character, Memory, MemoryInventory);
}

ChooseMemoryCommand::ChooseMemoryCommand(ModelRef<CharacterModel> character, ModelRef<MemoryModel> memory,
                                         ModelRef<MemoryInventoryModel> memoryInventory)
    : Character(character), Memory(memory), MemoryInventory(memoryInventory) {}

void ChooseMemoryCommand::Execute(ModelCommandContext&) {
    RequireInInventory(*Memory, *MemoryInventory);
    Character->ChooseMemory(Memory.Ref());
    MemoryInventory->RemoveItemByModelRef(Memory->RefId);
}

DESCRIBE(RemoveMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, MemoryInventory, Character, Cashier);
}

RemoveMemoryCommand::RemoveMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CharacterModel> character,
                                         ModelRef<MemoryInventoryModel> memoryInventory, ModelRef<CashierModel> cashier)
    : Memory(memory), MemoryInventory(memoryInventory), Character(character), Cashier(cashier) {}

void RemoveMemoryCommand::Execute(ModelCommandContext& context) {
    const auto& costs = context.ContentManager.Table<MemoryRemovalCostsList>();
    const Shared<MemoryRemovalCosts> cost = costs.Find(HasLevelAndRarityOf(*Memory));
    if (!cost) {
        throw Exception(
            Format("Removal cost definition not found from KEP level: {0}, rarity: {1}, kep entry count: {2}",
                   Memory->Level, Memory->Rarity, costs.Count()));
    }
    if (!Cashier->CanAfford(cost->CurrencyType, cost->CurrencyCost, 0)) {
        throw Exception(Format("Not enough currency to return memory to inventory, required currency {0} {1}",
                               cost->CurrencyCost, cost->CurrencyType));
    }
    CharacterMemoryContainerModel& installed = *Character->MemoryContainer;
    if (!installed.HasMemory(*Memory)) throw Exception("Character doesn't have memory, youa re trying to remove");
    if (MemoryInventory->IsFull()) throw Exception("Cannot remove memory, inventory is full");

    installed.RemoveMemory(*Memory);
    MemoryInventory->AddItem(Memory.Ref());
    Cashier->Pay(cost->CurrencyType, cost->CurrencyCost, CurrencyTarget::MemoryRemoval, context.Time);
}

DESCRIBE(ScrapMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, MemoryInventory);
}

ScrapMemoryCommand::ScrapMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<MemoryInventoryModel> memoryInventory)
    : Memory(memory), MemoryInventory(memoryInventory) {}

void ScrapMemoryCommand::Execute(ModelCommandContext&) {
    RequireInInventory(*Memory, *MemoryInventory);
    MemoryInventory->RemoveItemByModelRef(Memory->RefId);
}

DESCRIBE(UpgradeMemoryCommand) {
    type.Base<ModelCommand>().FIELDS(Memory, Cashier, CharacterInventory, MemoryInventory);
}

UpgradeMemoryCommand::UpgradeMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CashierModel> cashier,
                                           ModelRef<CharacterInventoryModel> characterInventory,
                                           ModelRef<MemoryInventoryModel> memoryInventory)
    : Memory(memory), Cashier(cashier), CharacterInventory(characterInventory), MemoryInventory(memoryInventory) {}

void UpgradeMemoryCommand::Execute(ModelCommandContext& context) {
    if (!IsOwned()) throw Exception("Player doesn't own the memory");
    if (Memory->Level >= MaxLevel) throw Exception("Memory already at max level");
    const auto upgrade = context.ContentManager.Table<MemoryUpgradeList>().Find(HasLevelAndRarityOf(*Memory));
    if (!upgrade) {
        throw Exception(Format("Memory upgrade definition not found for! MemoryID:{0}, Level:{1}, Rarity{2}",
                               Memory->Id, Memory->Level, Memory->Rarity));
    }
    if (!Cashier->CanAfford(upgrade->CostCurrencyType, upgrade->Cost, 0)) {
        throw Exception("Not enough cash for memory upgrade");
    }

    Cashier->Pay(upgrade->CostCurrencyType, upgrade->Cost, CurrencyTarget::MemoryUpgrade, 0);
    const int32_t roll = Memory->UpgradeRandom->GetRandomInRange(0, 100);
    if (roll <= upgrade->SuccessPercent) Memory->Upgrade(context.ContentManager);
}

bool UpgradeMemoryCommand::IsOwned() const {
    return MemoryInventory->Contains(Memory->RefId) || CharacterInventory->Inventory.Any([&](const auto& character) {
        return character->MemoryContainer->HasMemory(*Memory);
    });
}

}  // namespace Velmora::Model
