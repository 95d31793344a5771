/*
 * Carries the shop's commands to ShopModel and its items, which hold the rules for refreshing and
 * buying. Check answers whether a purchase may go ahead, and Execute carries it out.
 */
#include "model/shop/ShopCommands.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/economy/CashierModel.h"
#include "model/shop/ShopModel.h"

namespace Velmora::Model {

DESCRIBE(RefreshShopCommand) {
    type.Base<ModelCommand>().FIELDS(ShopModel, ProductId);
}

void RefreshShopCommand::Execute(ModelCommandContext& context) {
    ShopModel->RefreshItems(context.Time, context.ContentManager.Table<ShopConfigV2>(), context);
}

DESCRIBE(BuyShopItemCommand) {
    type.Base<ModelCommand>().FIELDS(ShopModel, VelmoraModel, CashierModel, ProductId);
}

std::optional<Refusal> BuyShopItemCommand::Check(const CheckContext& context) const {
    const auto item = ShopModel->GetItemById(ProductId);
    // The id is looked up among the player's items, so a product added to the content since the
    // last refresh is not found yet.
    if (!item) return Refuse<KeyNotFoundException>("LOC_ERROR_NOT_FOR_SALE", "The shop has no item '{0}'", ProductId);
    return item->BuyRefusal(context.Time, context.ContentManager, *CashierModel, *VelmoraModel);
}

void BuyShopItemCommand::Execute(ModelCommandContext& context) {
    // Must come first: Buy does not ask BuyRefusal itself, and the lookup below may find no item.
    RequireAccepted(context);
    ShopModel->GetItemById(ProductId)->Buy(context, *CashierModel);
}

DESCRIBE(PreviewShopDebugCommand) {
    type.Base<ModelCommand>().FIELDS(Shop, FakeTime, FakeShopConfig);
}

void PreviewShopDebugCommand::Execute(ModelCommandContext& context) {
    // Only the time and the configuration are fake; the items of the referenced shop really
    // change.
    Shop->RefreshItems(FakeTime, *FakeShopConfig, context);
}

}  // namespace Velmora::Model
