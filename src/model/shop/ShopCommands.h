#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

struct ShopConfigV2;

/// Brings the shop's items in line with the content.
class RefreshShopCommand : public ModelCommand {
public:
    ModelRef<class ShopModel> ShopModel;
    /// Sent, but never set.
    OptionalText ProductId;

    RefreshShopCommand() = default;
    explicit RefreshShopCommand(ModelRef<class ShopModel> shop) : ShopModel(shop) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<RefreshShopCommand>& type);
};

/// Pays a product's current price, and leaves its rewards waiting in the ledger.
class BuyShopItemCommand : public ModelCommand {
public:
    ModelRef<class ShopModel> ShopModel;
    ModelRef<class VelmoraModel> VelmoraModel;
    ModelRef<class CashierModel> CashierModel;
    OptionalText ProductId;

    BuyShopItemCommand() = default;
    BuyShopItemCommand(ModelRef<class VelmoraModel> root, ModelRef<class ShopModel> shop,
                       ModelRef<class CashierModel> cashier, std::string productId)
        : ShopModel(shop), VelmoraModel(root), CashierModel(cashier), ProductId(std::move(productId)) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BuyShopItemCommand>& type);
};

/// For development: refreshes against any configuration at any time.
class PreviewShopDebugCommand : public ModelCommand {
public:
    ModelRef<ShopModel> Shop;
    int64_t FakeTime = 0;
    Shared<ShopConfigV2> FakeShopConfig;

    PreviewShopDebugCommand() = default;
    PreviewShopDebugCommand(ModelRef<ShopModel> shop, int64_t fakeTime, Shared<ShopConfigV2> fakeShopConfig)
        : Shop(shop), FakeTime(fakeTime), FakeShopConfig(std::move(fakeShopConfig)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<PreviewShopDebugCommand>& type);
};

}  // namespace Velmora::Model
