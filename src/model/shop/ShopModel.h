#pragma once

#include "model/shop/ShopConfig.h"

namespace Velmora::Model {

enum class ItemAvailability : int32_t {
    CanPurchase,
    NotInCurrentKep,
    NotCurrentlyAvailable,
    NoPurchasesLeft,
    RepurchaseNotYetAvailable,
    NotEnoughFunds,
};
ENUM_NAMES(ItemAvailability, CanPurchase, NotInCurrentKep, NotCurrentlyAvailable, NoPurchasesLeft,
           RepurchaseNotYetAvailable, NotEnoughFunds);

/// The player's purchases of one product.
class ShopItemModel : public Model, public IAnalyzable {
public:
    OptionalText Id;
    int32_t TimesBought = 0;
    int64_t LastBoughtTimeStamp = 0;
    int64_t ExpirationTimeStamp = 0;
    /// The product was in the content at the last refresh.
    bool Available = false;
    /// What the last purchase gave.
    List<int64_t> RewardEntryIds;

    static bool IsAvailable(const ShopProductDefinitionV2& product, int64_t time);
    /// A limit never reaches beyond the price steps, and a product without steps is not for sale.
    bool HasPurchasesLeft(const ShopProductDefinitionV2& product) const;
    bool CanRepurchase(const ShopProductDefinitionV2& product, int64_t time) const;
    /// Throws for a price in a rechargeable currency.
    ItemAvailability CanPurchase(int64_t time, const ShopProductDefinitionV2& product,
                                 const CashierModel& cashier) const;

    /// Empty when no purchase is left.
    Shared<PurchaseStepV2> GetCurrentStep(const ShopProductDefinitionV2& product) const;
    Shared<PurchaseStepV2> GetCurrentStep(const IContentManager& content) const;
    /// From 0. It stays on the last step when the product is sold out.
    int32_t GetCurrentPurhcaseStepNumber(const IContentManager& content) const;

    /// Why the player cannot buy it now, or nothing. Throws for a product that the configuration lacks.
    std::optional<Refusal> BuyRefusal(int64_t time, const IContentManager& content, const CashierModel& cashier,
                                      const VelmoraModel& root) const;
    /// Ask `BuyRefusal` first.
    void Buy(ModelCommandContext& context, CashierModel& cashier);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<ShopItemModel>& type);

private:
    const ShopProductDefinitionV2& Product(const IContentManager& content) const;
    int32_t StepNumber(const ShopProductDefinitionV2& product) const;
    void PullBoxes(const PurchaseStepV2& step, ModelCommandContext& context, CashierModel& cashier);
};

class ShopModel : public Model {
public:
    List<Shared<ShopItemModel>> Items;

    ModelList GetModels() const override { return {Items}; }

    /// Empty when there is none.
    Shared<ShopItemModel> GetItemById(std::string_view productId) const;
    /// Gives every product an item. Outside its sales window a product gets a new one each time, which is what resets
    /// its purchases for the next sale.
    void RefreshItems(int64_t time, const ShopConfigV2& config, ModelCommandContext& context);

    static void Describe(TypeBuilder<ShopModel>& type);
};

}  // namespace Velmora::Model
