#pragma once

#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

/// In table order. Throws for a box without rows.
List<Shared<GachaBox>> RowsOfBox(const IContentManager& content, const std::string& boxId);

/// Carries out one pull of the cashier: draws the rows of a box and of the boxes inside it, and makes their items. The
/// service repeats every draw and every creation of a model, so their order must not change.
class BoxOpener {
public:
    BoxOpener(CashierModel& cashier, ModelCommandContext& context, const GachaPull& pull);

    List<Shared<RewardItem>> Open();

private:
    std::string RandomKey(const std::string& boxId, int32_t pulls) const;
    void SetupRandomForPull(const std::string& boxId, int32_t pulls);
    void GenerateRewardsForGachaPull(const std::string& boxId, int32_t pulls);
    void DrawByWeight(List<Shared<GachaBox>> rows, int32_t draws);
    void GetRewardForGachaBox(const GachaBox& row, int32_t pulls);
    int32_t DrawRarity(const GachaBox& row);
    int32_t DrawAmount(const GachaBox& row);
    OptionalText DrawItemId(const GachaBox& row, int32_t rarity);
    std::string DrawMatchingId(const GachaBox& row, int32_t rarity);
    Shared<RewardItem> MakeItem(const GachaBox& row, int32_t rarity, int32_t amount);

    CashierModel& _cashier;
    ModelCommandContext& _context;
    const GachaPull& _pull;
    RandomModel& _random;
    List<Shared<RewardItem>> _items;
    /// Rows entered since the last plain item: the service's test for a circular box.
    int _gachaBoxDepth = 0;
    /// Boxes open at once. It stops the circles that give an item on the way round.
    int _nesting = 0;
};

}  // namespace Velmora::Model
