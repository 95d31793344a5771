/*
 * Puts memories into the states in which choosing, scrapping, removing and upgrading them is
 * refused or runs. InstalledMemory gives the player Ada and Rain, adds one cost row for upgrades
 * and one for removals, and installs Rain by running ChooseMemoryCommand. Most refusals then spoil
 * one thing after that, such as a row, a level or the capacity, and return the command.
 * FromInventory serves choosing and scrapping, which need a memory that is still in the inventory.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/character/memories/MemoryModel.h"
#include "model/checks/CommandStates.h"
#include "model/content/MemoryTables.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

/// Rain on Ada: its upgrade costs 400 cash, and taking it off 20 diamonds.
struct InstalledMemory {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the initialisers below all use Player.
    TestPlayer& Player;
    const VelmoraModel& Root = *Player.Root();
    const Shared<CharacterModel> Ada = Player.GiveCharacter("0001_Ada");
    const Shared<MemoryModel> Memory = Player.GiveMemory("Rain");

    explicit InstalledMemory(TestPlayer& player) : Player(player) {
        // The rows cover rarity 1 at level 1, where a newly given Rain stands. States below change
        // these rows or move Rain away from them.
        Player.AddRows<MemoryUpgradeList>("Rarity Level Cost CostCurrencyType\n1 1 400 Cash");
        Player.AddRows<MemoryRemovalCostsList>("Level Rarity CurrencyCost CurrencyType\n1 1 20 Diamonds");
        // Takes Rain out of the inventory and puts it on Ada, the starting point for removal and
        // upgrade.
        Player.Run<ChooseMemoryCommand>(Ada, Memory, Root.MemoryInventoryDynamic);
    }

    Shared<ModelCommand> Upgrade() const {
        return New<UpgradeMemoryCommand>(Memory, Root.Cashier, Root.CharacterInventoryDynamic,
                                         Root.MemoryInventoryDynamic);
    }
    // The carrier can be chosen so that a state may name a character who does not have Rain.
    Shared<ModelCommand> Remove(const Shared<CharacterModel>& carrier) const {
        return New<RemoveMemoryCommand>(Memory, carrier, Root.MemoryInventoryDynamic, Root.Cashier);
    }
    Shared<ModelCommand> Remove() const { return Remove(Ada); }
};

/// Choosing and scrapping take a memory of the inventory: `installed` has put it on Ada first.
template <class Command>
Shared<ModelCommand> FromInventory(TestPlayer& player, bool installed) {
    // The InstalledMemory is gone at the end of this line, but the copied Shared keeps Rain alive,
    // and the player stays as it was left, with Rain on Ada.
    const Shared<MemoryModel> memory = installed ? InstalledMemory(player).Memory : player.GiveMemory("Sirens");
    const auto& inventory = player.Root()->MemoryInventoryDynamic;
    // The two constructors take different arguments, so the branch for the other command must be
    // discarded at compile time and not just skipped.
    if constexpr (std::is_same_v<Command, ChooseMemoryCommand>) {
        return New<Command>(player.GiveCharacter("0001_Ada"), memory, inventory);
    } else {
        return New<Command>(memory, inventory);
    }
}

}  // namespace

CommandStates MemoryCommandStates() {
    return {
        {"ChooseMemoryCommand",
         {{"Memory not in inventory", [](TestPlayer& p) { return FromInventory<ChooseMemoryCommand>(p, true); }},
          {"", [](TestPlayer& p) { return FromInventory<ChooseMemoryCommand>(p, false); }}}},
        {"ScrapMemoryCommand",
         {{"Memory not in inventory", [](TestPlayer& p) { return FromInventory<ScrapMemoryCommand>(p, true); }},
          {"", [](TestPlayer& p) { return FromInventory<ScrapMemoryCommand>(p, false); }}}},
        {"RemoveMemoryCommand",
         {{"Removal cost definition not found from KEP level: 1, rarity: 1, kep entry count: 1",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               // Moves the only removal row from level 1 to level 2. Rain at level 1 then finds no
               // cost, while the message still counts 1 entry.
               p.Row<MemoryRemovalCostsList>().Level = 2;
               return rain.Remove();
           }},
          {"Not enough currency to return memory to inventory, required currency 20000 Diamonds",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               p.Row<MemoryRemovalCostsList>().CurrencyCost = 20'000;
               return rain.Remove();
           }},
          {"Character doesn't have memory, youa re trying to remove",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               // A second Ada from the same content is another character model and carries
               // nothing, so the carrier is matched by the model and not by its content id.
               return rain.Remove(p.GiveCharacter("0001_Ada"));
           }},
          {"Cannot remove memory, inventory is full",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               // Removal returns the memory to the inventory, and a capacity of 0 leaves no room
               // for it.
               p.Root()->MemoryInventoryDynamic->Capacity = 0;
               return rain.Remove();
           }},
          {"", [](TestPlayer& p) { return InstalledMemory(p).Remove(); }}}},
        {"UpgradeMemoryCommand",
         {{"Player doesn't own the memory",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               const auto sirens = p.GiveMemory("Sirens");
               // Sirens must have Rain's slot before it is chosen, so that it displaces Rain on
               // Ada. Rain then no longer counts as owned, although the fixture still holds it.
               sirens->Slot = rain.Memory->Slot;
               p.Run<ChooseMemoryCommand>(rain.Ada, sirens, rain.Root.MemoryInventoryDynamic);
               return rain.Upgrade();
           }},
          {"Memory already at max level",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               rain.Memory->Level = UpgradeMemoryCommand::MaxLevel;
               return rain.Upgrade();
           }},
          {"Memory upgrade definition not found for! MemoryID:Rain, Level:2, Rarity1",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               // Level 2 is still below the maximum but has no row, since the only upgrade row is
               // for level 1.
               rain.Memory->Level = 2;
               return rain.Upgrade();
           }},
          {"Not enough cash for memory upgrade",
           [](TestPlayer& p) {
               const InstalledMemory rain(p);
               // Raises the price from 400 to more cash than the player has, after Rain is
               // installed.
               p.Row<MemoryUpgradeList>().Cost = 1'000'000;
               return rain.Upgrade();
           }},
          {"", [](TestPlayer& p) { return InstalledMemory(p).Upgrade(); }}}},
    };
}

}  // namespace Velmora::Model
