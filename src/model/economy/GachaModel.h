#pragma once

#include "model/RandomModel.h"
#include "model/content/GachaTables.h"

namespace Velmora::Model {

/// When each gacha was last drawn, which decides when its next draw is free.
class GachaModel : public Model {
public:
    /// Only stored: draws use the cashier's generator.
    RandomModel Random;
    OrderedMap<std::string, int64_t> LastDrawTime;

    void Init(const ModelCommandContext& context);

    /// In milliseconds. A gacha that is newer than the player has none.
    int64_t GetRemainingCooldown(const Gacha& gacha, int64_t now) const;
    bool HasFreeDraw(const Gacha& gacha, int64_t now) const;
    /// Pays unless the draw is free. A paid draw restarts the cool-down too.
    void BuyGacha(ModelCommandContext& context, CashierModel& cashier, const Gacha& gacha);

    static void Describe(TypeBuilder<GachaModel>& type);
};

/// Draws once from a gacha, and leaves the reward waiting in the ledger.
class BuyGachaCommand : public ModelCommand {
public:
    ModelRef<CashierModel> Cashier;
    ModelRef<GachaModel> Gacha;
    /// The whole row travels with the command.
    Shared<struct Gacha> GachaItem;

    BuyGachaCommand() = default;
    BuyGachaCommand(ModelRef<CashierModel> cashier, ModelRef<GachaModel> gacha, Shared<struct Gacha> gachaItem)
        : Cashier(cashier), Gacha(gacha), GachaItem(gachaItem) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BuyGachaCommand>& type);
};

}  // namespace Velmora::Model
