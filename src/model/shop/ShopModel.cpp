/*
 * Decides whether a product can be bought, takes its price, pulls its boxes and keeps the player's
 * items in line with the configuration. RefreshItems creates the items and sets Available, so it
 * has to run before anything can be bought. Buy then expects that BuyRefusal has found nothing.
 * Prices and limits are read from the configuration at each call, while TimesBought on the item
 * decides both what is left and which price step applies.
 */
#include "model/shop/ShopModel.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/economy/BoxOpener.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {
namespace {

constexpr auto c_notForSale = "LOC_ERROR_NOT_FOR_SALE";

}  // namespace

DESCRIBE(ShopItemModel) {
    type.Base<Model>().FIELDS(Id, TimesBought, LastBoughtTimeStamp, ExpirationTimeStamp, Available, RewardEntryIds);
}

bool ShopItemModel::IsAvailable(const ShopProductDefinitionV2& product, int64_t time) {
    // Both ends belong to the sale.
    return product.StartTime <= time && time <= product.EndTime;
}

bool ShopItemModel::HasPurchasesLeft(const ShopProductDefinitionV2& product) const {
    const int steps = product.PurchaseSteps.Count();
    // With three steps, a limit of 5 allows three purchases and a limit of 2 allows two. A limit
    // of 0 allows any number as long as there is a step.
    return product.PurchaseLimit < 1 ? steps > 0 : TimesBought < std::min(steps, product.PurchaseLimit);
}

bool ShopItemModel::CanRepurchase(const ShopProductDefinitionV2& product, int64_t time) const {
    // A time of 0 means never bought. A period of 0 has to leave here too, as it would be a
    // divisor below.
    if (LastBoughtTimeStamp == 0 || product.ReoccurenceTimeSeconds == 0) return true;
    // Times are in milliseconds. The wide factor matters, since 32 bits would overflow for periods
    // beyond about 24 days.
    const int64_t period = product.ReoccurenceTimeSeconds * int64_t{1000};
    // Compares numbered periods, not the time elapsed. With a period of 3600 seconds, a purchase
    // 3500 seconds after the start falls in period 0, and the next is allowed at 3600 seconds,
    // only 100 seconds later.
    return (time - product.StartTime) / period > (LastBoughtTimeStamp - product.StartTime) / period;
}

ItemAvailability ShopItemModel::CanPurchase(int64_t time, const ShopProductDefinitionV2& product,
                                            const CashierModel& cashier) const {
    // The first reason that applies is the one returned, so lack of funds shows only when nothing
    // else stands in the way.
    if (!Available) return ItemAvailability::NotInCurrentKep;
    if (!IsAvailable(product, time)) return ItemAvailability::NotCurrentlyAvailable;
    if (!HasPurchasesLeft(product)) return ItemAvailability::NoPurchasesLeft;
    if (!CanRepurchase(product, time)) return ItemAvailability::RepurchaseNotYetAvailable;
    // Not null here, because HasPurchasesLeft has already held.
    const auto step = GetCurrentStep(product);
    if (!cashier.CanAfford(step->CurrencyType, step->Cost, 0)) return ItemAvailability::NotEnoughFunds;
    return ItemAvailability::CanPurchase;
}

Shared<PurchaseStepV2> ShopItemModel::GetCurrentStep(const ShopProductDefinitionV2& product) const {
    return HasPurchasesLeft(product) ? product.PurchaseSteps[StepNumber(product)] : nullptr;
}

Shared<PurchaseStepV2> ShopItemModel::GetCurrentStep(const IContentManager& content) const {
    return GetCurrentStep(Product(content));
}

int32_t ShopItemModel::GetCurrentPurhcaseStepNumber(const IContentManager& content) const {
    return StepNumber(Product(content));
}

std::optional<Refusal> ShopItemModel::BuyRefusal(int64_t time, const IContentManager& content,
                                                 const CashierModel& cashier, const VelmoraModel& root) const {
    if (root.Combat) return Refuse("LOC_ERROR_PURCHASE_DURING_COMBAT", "Cannot purchase during combat");
    // Has to come before Product, which throws for an id that the configuration lacks.
    if (!Available) return Refuse(c_notForSale, "Cannot purchase id:{0}, not in KEP", Id);
    const ItemAvailability availability = CanPurchase(time, Product(content), cashier);
    if (availability == ItemAvailability::CanPurchase) return std::nullopt;
    // Only lack of funds has a key of its own; the other reasons share one and differ in the
    // message.
    return Refuse(availability == ItemAvailability::NotEnoughFunds ? NotEnoughCurrency : c_notForSale,
                  "Cannot purchase id:{0} reason: {1}", Id, availability);
}

void ShopItemModel::Buy(ModelCommandContext& context, CashierModel& cashier) {
    // Null when no purchase is left, which is why the refusal must be asked first.
    const auto step = GetCurrentStep(Product(context.ContentManager));
    // The shop and the boxes are delivered apart, and a box that does not exist must not be paid for.
    for (const std::string& box : step->Boxes()) {
        if (!box.empty()) RowsOfBox(context.ContentManager, box);
    }
    cashier.Pay(step->CurrencyType, step->Cost, CurrencyTarget::ShopPurchase, 0);
    PullBoxes(*step, context, cashier);
    // Set only after payment and pulls, so an exception in either leaves the count and the time as
    // they were.
    LastBoughtTimeStamp = context.Time;
    ++TimesBought;
}

const ShopProductDefinitionV2& ShopItemModel::Product(const IContentManager& content) const {
    const auto product = content.Table<ShopConfigV2>().GetProductById(Id);
    if (!product) throw KeyNotFoundException(Format("The shop configuration has no product '{0}'", Id));
    // The reference outlives the local pointer because the content table holds the product too,
    // and is good only as long as it does.
    return *product;
}

int32_t ShopItemModel::StepNumber(const ShopProductDefinitionV2& product) const {
    // Five purchases with three steps give min(5, 2), the last step. Without steps the result is
    // -1, so GetCurrentStep asks HasPurchasesLeft before it uses the index.
    return std::min(TimesBought, product.PurchaseSteps.Count() - 1);
}

void ShopItemModel::PullBoxes(const PurchaseStepV2& step, ModelCommandContext& context, CashierModel& cashier) {
    const List<std::string> boxes = step.Boxes();
    const List<int32_t> pulls = step.Pulls();
    RewardEntryIds.clear();
    for (int i = 0; i < boxes.Count(); ++i) {
        // Skips the empty slot but keeps its index, so each box still meets its own pull count.
        if (boxes[i].empty()) continue;
        // A count below 1 still gives one pull.
        const GachaPull pull{boxes[i], CurrencySource::ShopPurchase, RewardSource::ShopPurchase, std::max(pulls[i], 1)};
        RewardEntryIds.Add(cashier.PullGachabox(context, pull)->Id);
    }
}

DESCRIBE(ShopModel) {
    type.Base<Model>().FIELDS(Items);
}

Shared<ShopItemModel> ShopModel::GetItemById(std::string_view productId) const {
    return Items.Find([productId](const auto& item) { return item->Id == productId; });
}

void ShopModel::RefreshItems(int64_t time, const ShopConfigV2& config, ModelCommandContext& context) {
    // The test also updates the items that stay, with the Available flag and the end of the sale.
    Items.RemoveAll([&](const auto& item) {
        const auto product = config.GetProductById(item->Id);
        item->Available = static_cast<bool>(product);
        // An item whose product has gone stays, unavailable, until its last known end. If the
        // product returns before then, its purchases still count.
        if (!product) return time >= item->ExpirationTimeStamp;
        item->ExpirationTimeStamp = product->EndTime;
        return !ShopItemModel::IsAvailable(*product, time);
    });

    for (const auto& product : config.GetAllProducts()) {
        // Also keeps a product listed on two pages to one item, since the first pass has added it
        // by the second.
        if (GetItemById(product->ShopProductDefinitionId)) continue;
        const auto item = context.ModelService.Create<ShopItemModel>();
        item->Id = product->ShopProductDefinitionId;
        item->ExpirationTimeStamp = product->EndTime;
        item->Available = true;
        Items.Add(item);
    }
}

}  // namespace Velmora::Model
