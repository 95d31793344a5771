#pragma once

#include "model/Sdk.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// One thing won. The model of its kind, if it has one, is made at the pull and goes to an inventory on consumption.
class RewardItem : public Object {
public:
    ItemType RewardType = ItemType::None;
    Shared<CharacterModel> CharacterItem;
    Shared<XpItemModel> XpItemItem;
    Shared<MemoryModel> MemoryItem;
    Shared<EvolutionMaterialModel> EvolutionItem;
    /// The item's content id; for a currency, its name in any letter case.
    OptionalText RewardId;
    int32_t RewardAmount = 0;
    bool IsConsumed = false;
    enum CurrencySource CurrencySource = CurrencySource::None;
    bool IsScrapped = false;

    std::string ToString() const;

    static void Describe(TypeBuilder<RewardItem>& type);
};

/// The result of one pull. It is prepared, then given to the player, then consumed, and only then changes anything.
class RewardEntry : public Object, public IAnalyzable {
public:
    int64_t Id = 0;
    Optional<List<Shared<RewardItem>>> RewardItems;
    bool IsShownToPlayer = false;
    /// It has been given, and may be consumed.
    bool AvailableToPlayer = false;
    int64_t RewardCreationTime = 0;
    int64_t RewardConsumeTime = 0;
    int64_t RewardGivenTime = 0;
    enum RewardSource RewardSource = RewardSource::None;

    /// `RewardItems`, or none where that is absent.
    const List<Shared<RewardItem>>& Items() const;
    /// Also true for an entry without items.
    bool IsConsumed() const;
    std::string ToString() const;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<RewardEntry>& type);
};

}  // namespace Velmora::Model
