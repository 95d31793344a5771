/*
 * Looks after a player's belongings between battles: it collects rewards, shops, trains and equips
 * characters, and scraps what is surplus. KeepHouse runs the steps in order, so that what was
 * collected and bought can be used for training in the same pass. Team, the training of the others
 * and the dismissal all build on Available, which lists the characters that are not reserved, best
 * first. Commands that may be refused go through Try, those expected to succeed through Do.
 */
#include "SimulatedPlayer.h"
#include "core/SortBy.h"
#include "model/character/CharacterCommands.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/economy/RewardCommands.h"
#include "model/player/PlayerCommands.h"
#include "model/shop/ShopCommands.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

/// Cash that is kept for training.
constexpr int32_t c_savings = 1'500;

}  // namespace

void SimulatedPlayer::KeepHouse() {
    CollectRewards();
    Shop();
    // A second round, so that rewards from the purchases are in hand before training starts.
    CollectRewards();
    const List<int64_t> team = Team();
    for (const Character& character : Root()->CharacterInventoryDynamic->GetTeam(team)) {
        Train(character);
        if (Has(LevelupFeature::Memories)) Equip(character);
    }
    // A team of lucky draws can be too rare to evolve for a long time. Meanwhile the others grow, one at a time, and
    // evolve when they can.
    for (const Character& character : Available()) {
        if (team.Contains(character->RefId)) continue;
        // Read before Train, which may itself bring the character to its highest level. With the
        // sixth at its highest level and the seventh below it, the sixth tries to evolve, the
        // seventh is trained and the loop ends there.
        const bool isGrowing = !character->Progression->IsAtMaxLevel(Game.Content());
        if (isGrowing || !character->Progression->IsAtMaxRarity()) Train(character);
        if (isGrowing) break;
    }
    DismissDuplicates();
    if (Root()->Player->PendingLevels > 0) Do<ResetPendingLevelsCommand>(Root()->Player);
}

void SimulatedPlayer::CollectRewards() {
    // A level gained on the way adds an entry.
    while (const auto entry = AnyOf(Root()->Cashier->GetUnconsumedRewardEntries()))
        Do<ConsumeRewardCommand>(Root(), entry->Id, Profile());
}

void SimulatedPlayer::Shop() {
    const auto root = Root();
    List<std::string> wanted{"Gift", "Starter", "Street", "Sealed", "Plates"};
    if (Balance(CurrencyType::Gas) < 10) wanted.Add("Energy");
    if (Balance(CurrencyType::Diamonds) > 300) wanted.Add("Agency");
    // The balance must exceed 3,000, which is twice the savings. At exactly 3,000 neither item is
    // added.
    if (Balance(CurrencyType::Cash) > 2 * c_savings) wanted.AddRange({"Training", "Materials1"});

    for (const std::string& id : wanted) {
        const auto product = Game.Content().Table<ShopConfigV2>().GetProductById(id);
        const auto item = root->ShopModelDynamic->GetItemById(id);
        // Asked just before each purchase, since the earlier ones may have used up the money.
        if (item->CanPurchase(Game.Now(), *product, *root->Cashier) == ItemAvailability::CanPurchase)
            Do<BuyShopItemCommand>(root, root->ShopModelDynamic, root->Cashier, id);
    }
}

// Does one step at most: an attempt to evolve at the highest level, or else one random experience
// item. Without an item nothing happens.
void SimulatedPlayer::Train(const Character& character) {
    const auto root = Root();
    if (character->Progression->IsAtMaxLevel(Game.Content())) {
        if (Has(LevelupFeature::Evolution) && Try<EvolveCharacterCommand>(character, root->EvolutionMaterialsDynamic))
            Milestones.TryAdd("evolution", TimePlayed());
    } else if (const auto item = AnyOf(root->XpItemInventoryDynamic->Inventory)) {
        Try<UpgradeCharacterCommand>(List<int64_t>{item->RefId}, character, root->XpItemInventoryDynamic,
                                     root->Cashier);
    }
}

void SimulatedPlayer::Equip(const Character& character) {
    const auto root = Root();
    const auto& loose = root->MemoryInventoryDynamic;
    // Goes through a copy, because the commands below move memories in and out of the inventory.
    for (const auto& memory : List(loose->Inventory)) {
        const auto worn = character->MemoryContainer->GetMemoryInSlot(memory->Slot);
        // Only a higher rarity replaces what is worn: over a worn 3, a loose 3 is skipped and a
        // loose 4 is put on. An empty slot takes any.
        if (worn && worn->Rarity >= memory->Rarity) continue;
        // If the removal is refused the slot is still taken, so the loose memory must not be
        // chosen for it.
        if (worn && !Try<RemoveMemoryCommand>(worn, character, loose, root->Cashier)) continue;
        Do<ChooseMemoryCommand>(character, memory, loose);
        Milestones.TryAdd("memory", TimePlayed());
    }
    const auto memory = AnyOf(character->MemoryContainer->GetAllMemories());
    // Upgrades one worn memory per call, and only with more than the savings in hand.
    if (memory && memory->Level < UpgradeMemoryCommand::MaxLevel && Balance(CurrencyType::Cash) > c_savings)
        Do<UpgradeMemoryCommand>(memory, root->Cashier, root->CharacterInventoryDynamic, loose);
    if (loose->Inventory.Count() > 20) Do<ScrapMemoryCommand>(loose->Inventory.front(), loose);
}

/// A few are kept for errands.
void SimulatedPlayer::DismissDuplicates() {
    const auto& roster = Root()->CharacterInventoryDynamic;
    const List<Character> available = Available();
    // Starts with the weakest and spares the first six. The duplicate check looks at the roster as
    // it is now, so of two equal copies at 7 and 8 the one at 8 goes and the other stays.
    for (int i = available.Count() - 1; i >= 6; --i) {
        if (roster->HasDuplicate(available[i]->Id, available[i]->Progression->Rarity, available[i]->RefId))
            Do<ScrapCharacterCommand>(roster, Root()->Cashier, available[i]);
    }
}

List<SimulatedPlayer::Character> SimulatedPlayer::Available() const {
    auto available =
        Root()->CharacterInventoryDynamic->Inventory.Where([](const auto& one) { return !one->IsReserved; });
    // Negated to put the highest first. Rarity 3 at level 20 gives -320 and comes before rarity 2
    // at level 90 with -290, so rarity decides as long as levels stay below 100.
    SortBy(available, [](const Character& one) { return -(one->Progression->Rarity * 100 + one->Progression->Level); });
    return available;
}

/// As the team screen allows, with one copy of each character.
List<int64_t> SimulatedPlayer::Team() const {
    List<std::string> ids;
    List<int64_t> team;
    // As the list is sorted, the first copy met of a character is its best one. Id names the
    // character, RefId the copy.
    for (const Character& one : Available()) {
        if (team.Count() == GetConfig(Game.Content()).CampaignTeamSizeMax || ids.Contains(one->Id)) continue;
        ids.Add(one->Id);
        team.Add(one->RefId);
    }
    return team;
}

}  // namespace Testing
