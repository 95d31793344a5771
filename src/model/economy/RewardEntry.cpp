/*
 * Describes rewards for storage, tells whether an entry is used up, and renders entries as text.
 * An entry holds no consumed flag of its own: IsConsumed derives it from the items, which are
 * marked one at a time. Everything here reaches the list through Items, so an absent list behaves
 * like an empty one.
 */
#include "model/economy/RewardEntry.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"

namespace Velmora::Model {
namespace {

constexpr std::string_view c_rankedItem = "(Id:{0} Level:{1} Rarity:{2})";

// Shows the model that belongs to the item's RewardType and ignores the other model fields. "null"
// means that the kind has a model but this item holds none; an empty text means that the kind has
// no model to show, as with Currency or Intel.
std::string ModelText(const RewardItem& item) {
    switch (item.RewardType) {
        case ItemType::Character: {
            const auto& character = item.CharacterItem;
            if (!character) return "null";
            return Format(c_rankedItem, character->Id, character->Progression->Level, character->Progression->Rarity);
        }
        case ItemType::XpItem: return item.XpItemItem ? item.XpItemItem->GetId() : "null";
        case ItemType::Memory: {
            const auto& memory = item.MemoryItem;
            return memory ? Format(c_rankedItem, memory->Id, memory->Level, memory->Rarity) : "null";
        }
        case ItemType::EvolutionMaterial: {
            const auto& material = item.EvolutionItem;
            if (!material) return "null";
            return Format("(Id:{0} Amount:{1} Alignment:{2} Rarity:{3})", material->Id, material->Amount,
                          material->Alignment, material->Rarity);
        }
        default: return "";
    }
}

}  // namespace

DESCRIBE(RewardItem) {
    type.FIELDS(RewardType, CharacterItem, XpItemItem, MemoryItem, EvolutionItem, RewardId, RewardAmount, IsConsumed,
                CurrencySource, IsScrapped);
}

std::string RewardItem::ToString() const {
    return Format(
        "RewardItem - RewardType:{0} Item:{1} RewardId:{2} RewardAmount:{3} IsConsumed:{4} CurrencySource:{5} "
        "IsScrapped:{6} ",
        RewardType, ModelText(*this), RewardId, RewardAmount, IsConsumed, CurrencySource, IsScrapped);
}

DESCRIBE(RewardEntry) {
    type.FIELDS(Id, RewardItems, IsShownToPlayer, AvailableToPlayer, RewardCreationTime, RewardConsumeTime,
                RewardGivenTime, RewardSource);
}

const List<Shared<RewardItem>>& RewardEntry::Items() const {
    // Static because a reference is returned: a local list would be gone before the caller could
    // read it.
    static const List<Shared<RewardItem>> none;
    return RewardItems ? *RewardItems : none;
}

bool RewardEntry::IsConsumed() const {
    // One open item is enough for false, so a partly collected entry can still be consumed.
    return Items().All([](const auto& item) { return item->IsConsumed; });
}

std::string RewardEntry::ToString() const {
    std::string items;
    // Each item ends its own line, so the listing stays readable below the entry's summary.
    for (const auto& item : Items()) items += item->ToString() + '\n';
    return Format(
        "RewardEntry - Id:{0} ItemCount:{1} IsShownToPlayer:{2} AvailableToPlayer:{3} IsConsumed:{4} "
        "RewardCreationTime:{5} RewardConsumeTime:{6} RewardSource:{7} \nItems{8}\n",
        Id, Items().Count(), IsShownToPlayer, AvailableToPlayer, IsConsumed(), RewardCreationTime, RewardConsumeTime,
        RewardSource, items);
}

}  // namespace Velmora::Model
