/*
 * Builds the table of states for the commands that upgrade, evolve and scrap a character. Each
 * helper gives the player a character and what the command consumes, and leaves open just the
 * values on which a refusal depends. The functions in the table return the command without running
 * it, except where a state needs it to have run once.
 */
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/checks/CommandStates.h"
#include "model/content/GachaTables.h"
#include "model/content/ProgressionTables.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

// The items are reference ids, and nothing checks them here, so a state can pass none, a foreign
// id or the same id many times.
Shared<ModelCommand> Upgrade(TestPlayer& p, List<int64_t> items) {
    return New<UpgradeCharacterCommand>(std::move(items), p.GiveCharacter("0001_Ada"), p.Root()->XpItemInventoryDynamic,
                                        p.Root()->Cashier);
}

/// Ada at `level` of rarity `rarity`, who evolves with three Glass of rarity 1, of which the player holds `glass`.
Shared<ModelCommand> Evolve(TestPlayer& p, int32_t level, int32_t rarity, int32_t glass) {
    // The states differ from level 10, rarity 1 and three Glass in one value each: level 9 is
    // below the maximum, rarity 5 is the highest, and two Glass are one short of the three this
    // row asks for.
    p.AddRows<EvolutionAmountsList>(R"(
        CharacterRarity AlignmentId RequiredMaterial1 MaterialRarity1 RequiredMaterialAmount1
        1               1           Glass             1               3)");
    const auto stack = p.Models().Create<EvolutionMaterialModel>();
    stack->Id = "Glass";
    stack->Rarity = 1;
    stack->Amount = glass;
    p.Root()->EvolutionMaterialsDynamic->Add(stack);
    return New<EvolveCharacterCommand>(p.GiveCharacter("0001_Ada", level, rarity), p.Root()->EvolutionMaterialsDynamic);
}

/// Ben of rarity 2, whose scrap box exists, and another Ben of rarity `other`.
Shared<ModelCommand> Scrap(TestPlayer& p, int32_t other) {
    p.AddRows<GachaBoxList>(R"(
        Id  BoxId                                ItemType  ItemId  ItemRarity  AmountMin
        s   GachaBox_CharacterScrapEliteRarity2  Currency  Cash    1           5)");
    const auto ben = p.GiveCharacter("0002_Ben", 1, 2);
    // The rarity decides whether this Ben counts as a duplicate of the one to be scrapped: with 1
    // he does not, with 3 he does.
    p.GiveCharacter("0002_Ben", 1, other);
    return New<ScrapCharacterCommand>(p.Root()->CharacterInventoryDynamic, p.Root()->Cashier, ben);
}

}  // namespace

CommandStates CharacterCommandStates() {
    // For the upgrade, the player's own RefId serves as an id that exists but belongs to no xp
    // item. The state that cannot be afforded names one Notes item 101 times, and it is the price
    // that stops it, not the repetition.
    return {
        {"UpgradeCharacterCommand",
         {{"Need at least one xp item to upgrade character", [](TestPlayer& p) { return Upgrade(p, {}); }},
          {"XpItem not in inventory",
           [](TestPlayer& p) { return Upgrade(p, {p.GiveXpItem("Notes")->RefId, p.Root()->Player->RefId}); }},
          {"Cannot afford character upgrade!",
           [](TestPlayer& p) { return Upgrade(p, List<int64_t>(101, p.GiveXpItem("Notes")->RefId)); }},
          {"", [](TestPlayer& p) { return Upgrade(p, {p.GiveXpItem("Notes")->RefId}); }}}},
        {"EvolveCharacterCommand",
         {{"Character needs to be max level for evolution", [](TestPlayer& p) { return Evolve(p, 9, 1, 3); }},
          {"Character is already max rarity", [](TestPlayer& p) { return Evolve(p, 10, 5, 3); }},
          {"Material missing id:Glass", [](TestPlayer& p) { return Evolve(p, 10, 1, 2); }},
          {"", [](TestPlayer& p) { return Evolve(p, 10, 1, 3); }}}},
        {"ScrapCharacterCommand",
         {{"Character doesn't have duplicates", [](TestPlayer& p) { return Scrap(p, 1); }},
          {"Could not find item with Refid:",
           [](TestPlayer& p) {
               const auto command = Scrap(p, 3);
               // The first run removes Ben, so the same command, run again, looks for a RefId that
               // has left the inventory.
               p.Execute(command);
               return command;
           }},
          {"", [](TestPlayer& p) { return Scrap(p, 3); }}}},
    };
}

}  // namespace Velmora::Model
