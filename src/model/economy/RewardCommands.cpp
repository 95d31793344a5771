/*
 * Moves the contents of a pulled reward entry into the player's models and keeps the ledger's
 * consumed state in step. ConsumeRewardCommand::Check looks the entry up by id and refuses one
 * that is missing, already consumed or not yet given. Execute then applies the open items one by
 * one, with Apply choosing the target model by reward type, and reports the entry to the cashier
 * once all are done. The player's statistics record is updated along the way.
 */
#include "model/economy/RewardCommands.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/guilds/commands/ChatCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {
namespace {

constexpr auto c_rewardGone = "LOC_ERROR_REWARD_GONE";

/// A load registers no model that sits in the ledger, so one that was pulled in an earlier session is unknown so far.
template <class T>
Shared<T> Adopted(const Shared<T>& model, ModelCommandContext& context) {
    context.ModelService.Adopt(model);
    return model;
}

// Does nothing for a player without a guild. The threshold itself counts as rare: when it is 4, a
// character of rarity 4 is announced and one of rarity 3 is not.
void TellGuildIfRare(const PlayerModel& player, const CharacterModel& character, ModelCommandContext& context) {
    const int32_t rarity = character.Progression->Rarity;
    if (player.GuildId.IsEmpty() || rarity < GetConfig(context.ContentManager).GuildCharacterRarityToNotify) return;

    Guilds::SendNotificationToGuildSharedCommand notification;
    notification.Time = context.Time;
    notification.MessageType = SystemMessageType::PlayerGotCharacter;
    // The character's id comes first and its rarity second, as text, so readers of the message
    // depend on this order.
    notification.ItemIds = List<std::string>{character.Id, ToText(rarity)};
    context.PublishCommand(player.GuildId, notification);
}

// Pairs each position with the entry's id, so that the refusal for an unknown id shows what the
// ledger did hold.
std::string LedgerListing(const List<Shared<RewardEntry>>& entries) {
    std::string listing = "e:";
    for (int i = 0; i < entries.Count(); ++i) listing += Format("{0} : {1}", i, entries[i]->Id);
    return listing;
}

}  // namespace

DESCRIBE(ConsumeRewardCommand) {
    type.Base<ModelCommand>().FIELDS(Cashier, RewardEntryGuid, CharacterInventoryDynamic, XpItemInventoryDynamic,
                                     MemoryInventoryDynamic, EvolutionMaterialContainerModelDynamic,
                                     CaseContainerDynamic, PlayerModelDynamic, SoftSubscriptionsModelDynamic,
                                     PlayerInfo);
}

// Of the entry only the id is kept, so Check and Execute each look it up again in the ledger as it
// is at that time.
ConsumeRewardCommand::ConsumeRewardCommand(const Shared<VelmoraModel>& root, int64_t entryId,
                                           Shared<Discovery::PlayerDataInfoDiscovery> playerInfo)
    : Cashier(root->Cashier),
      RewardEntryGuid(entryId),
      CharacterInventoryDynamic(root->CharacterInventoryDynamic),
      XpItemInventoryDynamic(root->XpItemInventoryDynamic),
      MemoryInventoryDynamic(root->MemoryInventoryDynamic),
      EvolutionMaterialContainerModelDynamic(root->EvolutionMaterialsDynamic),
      CaseContainerDynamic(root->CaseContainerDynamic),
      PlayerModelDynamic(root->Player),
      SoftSubscriptionsModelDynamic(root->SoftSubscriptionsModelDynamic),
      // The record travels by value; before the player's own has come, the counts go into a blank one.
      PlayerInfo(playerInfo ? std::move(playerInfo) : New<Discovery::PlayerDataInfoDiscovery>()) {}

// All three refusals carry the same player-facing key; only the detail text tells them apart. The
// missing entry has to be ruled out first, because the later tests and their texts read from it.
std::optional<Refusal> ConsumeRewardCommand::Check(const CheckContext&) const {
    const auto entry = Cashier->GetRewardEntryById(RewardEntryGuid);
    if (!entry) {
        const auto& ledger = Cashier->RewardEntries;
        return Refuse(c_rewardGone, "No reward entry found with Guid:{0} c1:{1} v:{2}", RewardEntryGuid, ledger.Count(),
                      LedgerListing(ledger));
    }
    const auto refuse = [&](std::string_view format) {
        return Refuse(c_rewardGone, format, entry->Id, entry->RewardSource, entry->RewardCreationTime);
    };
    // An entry without items counts as consumed, so it is refused here and never reaches Execute.
    if (entry->IsConsumed()) return refuse("Reward entry already consumed id:{0} source:{1} created:{2}");
    if (!entry->AvailableToPlayer) return refuse("Reward entry not available to player id:{0} source:{1} created:{2}");
    return std::nullopt;
}

void ConsumeRewardCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const auto entry = Cashier->GetRewardEntryById(RewardEntryGuid);
    for (const auto& item : entry->Items()) {
        // Skips what an earlier, interrupted run has already handed out.
        if (item->IsConsumed) continue;
        Apply(*item, context);
        // Set only after Apply returns, so an item that throws stays open. If the second of three
        // items throws, the first remains marked, the entry as a whole is still unconsumed, and
        // the next run starts at the second.
        item->IsConsumed = true;
    }
    // Reached only when no item threw, so the cashier never hears of a half-collected entry.
    Cashier->RewardEntryConsumed(entry);
    entry->RewardConsumeTime = context.Time;
}

// Reads just the fields that belong to the item's RewardType. None and GachaBox have no case here
// and throw, which leaves the item unmarked.
void ConsumeRewardCommand::Apply(const RewardItem& item, ModelCommandContext& context) {
    switch (item.RewardType) {
        case ItemType::Character:
            CharacterInventoryDynamic->AddItem(Adopted(item.CharacterItem, context));
            TellGuildIfRare(*PlayerModelDynamic, *item.CharacterItem, context);
            break;
        case ItemType::XpItem: XpItemInventoryDynamic->AddItem(Adopted(item.XpItemItem, context)); break;
        case ItemType::Currency: AddCurrency(item, context.Time); break;
        case ItemType::Memory:
            ++PlayerInfo->SMemoriesCollect;
            MemoryInventoryDynamic->AddItem(Adopted(item.MemoryItem, context));
            break;
        case ItemType::EvolutionMaterial:
            EvolutionMaterialContainerModelDynamic->Add(Adopted(item.EvolutionItem, context));
            break;
        case ItemType::Intel:
            // Without a case to count it for, it is lost.
            if (const auto current = CaseContainerDynamic->GetCurrentCase()) {
                current->AddIntel(context.ContentManager, item.RewardAmount);
            }
            break;
        case ItemType::PlayerXp: PlayerModelDynamic->AddXp(item.RewardAmount, context, *Cashier); break;
        // Starts one subscription whatever RewardAmount says, and pulls the boxes for all its
        // cycles at once through the cashier.
        case ItemType::SoftSubscription: SoftSubscriptionsModelDynamic->AddSubscriptions(*Cashier, context); break;
        default: throw Exception(Format("Unhandled reward type: {0}", item.RewardType));
    }
}

void ConsumeRewardCommand::AddCurrency(const RewardItem& item, int64_t now) {
    // For a currency the reward id is the name of the enum value, so "cash" and "Cash" both give
    // CurrencyType::Cash.
    const auto currency = ParseEnum<CurrencyType>(item.RewardId, LetterCase::Ignore);
    // Counts the amount as it stands in the item, whatever the cashier makes of it next.
    if (currency == CurrencyType::Cash) PlayerInfo->SBountyCollected += item.RewardAmount;
    Cashier->AddCurrency(currency, item.RewardAmount, item.CurrencySource, now);
}

DESCRIBE(ClearConsumedRewardsCommand) {
    type.Base<ModelCommand>().FIELDS(Cashier);
}

// Which consumed entries are old enough to go is left to the cashier.
void ClearConsumedRewardsCommand::Execute(ModelCommandContext& context) {
    Cashier->ClearOldConsumedRewardEntries(context);
}

}  // namespace Velmora::Model
