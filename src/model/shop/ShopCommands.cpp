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

void BuyShopItemCommand::Execute(ModelCommandContext& context) {
    const auto item = ShopModel->GetItemById(ProductId);
    if (!item) throw KeyNotFoundException(Format("The shop has no item '{0}'", ProductId));
    item->Buy(context, *CashierModel, *VelmoraModel);
}

DESCRIBE(PreviewShopDebugCommand) {
    type.Base<ModelCommand>().FIELDS(Shop, FakeTime, FakeShopConfig);
}

void PreviewShopDebugCommand::Execute(ModelCommandContext& context) {
    Shop->RefreshItems(FakeTime, *FakeShopConfig, context);
}

}  // namespace Velmora::Model
