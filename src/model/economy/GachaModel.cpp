/*
 * Decides whether a gacha draw is free or paid, and passes the pull on to the cashier.
 * BuyGachaCommand refuses a draw that is neither affordable nor free, then BuyGacha pays if it
 * must, pulls the box and stamps the draw time. The cool-down is not stored: it is worked out from
 * that stamp and the gacha's RefreshTime.
 */
#include "model/economy/GachaModel.h"

#include "core/types/Describe.h"
#include "model/Time.h"
#include "model/economy/BoxOpener.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

DESCRIBE(GachaModel) {
    type.Base<Model>().FIELDS(Random, LastDrawTime);
}

void GachaModel::Init(const ModelCommandContext& context) {
    for (const auto& gacha : context.ContentManager.Table<GachaList>()) {
        // Dated one full refresh back, so that the first draw has no cool-down to wait for.
        LastDrawTime.Set(gacha->Id, context.Time - SecondsToMillis(gacha->RefreshTime));
    }
    Random = RandomModel::FromTime(context.Time);
}

int64_t GachaModel::GetRemainingCooldown(const Gacha& gacha, int64_t now) const {
    const int64_t* lastDraw = LastDrawTime.Find(gacha.Id);
    return lastDraw ? std::max<int64_t>(0, *lastDraw + SecondsToMillis(gacha.RefreshTime) - now) : 0;
}

bool GachaModel::HasFreeDraw(const Gacha& gacha, int64_t now) const {
    // A RefreshTime of 0 means never free, although its cool-down is then always 0 too.
    return gacha.RefreshTime != 0 && GetRemainingCooldown(gacha, now) == 0;
}

void GachaModel::BuyGacha(ModelCommandContext& context, CashierModel& cashier, const Gacha& gacha) {
    // A box that does not exist is refused before it is paid for.
    RowsOfBox(context.ContentManager, gacha.BoxId);
    if (!HasFreeDraw(gacha, context.Time)) {
        cashier.Pay(gacha.CurrencyType, gacha.CurrencyAmount, CurrencyTarget::Gatcha, 0);
    }
    cashier.PullGachabox(context, {gacha.BoxId, CurrencySource::Gacha, RewardSource::Gacha});
    // Stamped last, because HasFreeDraw above must still see the previous draw.
    LastDrawTime.Set(gacha.Id, context.Time);
}

DESCRIBE(BuyGachaCommand) {
    type.Base<ModelCommand>().FIELDS(Cashier, Gacha, GachaItem);
}

std::optional<Refusal> BuyGachaCommand::Check(const CheckContext& context) const {
    const auto& offer = *GachaItem;
    if (!Cashier->CanAfford(offer.CurrencyType, offer.CurrencyAmount, 0) && !Gacha->HasFreeDraw(offer, context.Time)) {
        return Refuse(NotEnoughCurrency, "Not egough currency");
    }
    // A price in None costs nothing, so only the cool-down can hold such a gacha back.
    if (offer.CurrencyType == CurrencyType::None && Gacha->GetRemainingCooldown(offer, context.Time) > 0) {
        return Refuse("LOC_ERROR_GACHA_COOLDOWN", "Cooldown not ready");
    }
    return std::nullopt;
}

void BuyGachaCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    Gacha->BuyGacha(context, *Cashier, *GachaItem);
}

}  // namespace Velmora::Model
