/*
 * Implements two popups that a shop tile opens for its product. ShopBundlePopup shows the tile's
 * bundle and, once closed, passes the purchase back to the tile. ShopProductDetailsPopup makes the
 * purchase through the tile first, then closes and shows the rewards.
 */
#include "game/collection/shop/ShopDetailsPopups.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/shop/ShopProductItemBase.h"
#include "game/collection/shop/ShopViews.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/rewards/RewardPopup.h"

namespace Velmora {

DESCRIBE(ShopBundlePopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_view).HANDLERS(OnBuyClicked);
}

void ShopBundlePopup::Init(ShopProductItemBase& tile) {
    _item = &tile;
    _view->Show(tile);
}

void ShopBundlePopup::OnBuyClicked() {
    // The purchase waits for the popup to close. The callback has its own copy of the handle, and
    // tests it because the tile may be gone by then.
    Popups().Close<ShopBundlePopup>([tile = _item](ShopBundlePopup&) {
        if (tile) tile->BuyItem();
    });
}

DESCRIBE(ShopProductDetailsPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_button, _descriptionText).HANDLERS(OnBuyClicked);
}

void ShopProductDetailsPopup::Init(ShopProductItemBase& tile) {
    _shopItem = &tile;
    _button->AnalyticsId = "shop_details_buy_" + tile.Definition()->ShopProductDefinitionId;
    // What costs nothing is claimed, not bought.
    const bool isFree = IsFree(*tile.Item()->GetCurrentStep(*tile.Definition()));
    _button->Owner().GetComponentInChildren<Engine::Label>()->SetText(
        Texts().GetText(isFree ? "LOC_UI_BUTTON_CLAIM" : "LOC_SHOP_BUY"));
    _descriptionText->SetText(Texts().GetDescriptionOfShopProduct(*tile.Item()));
}

void ShopProductDetailsPopup::OnBuyClicked() {
    const auto rewards = _shopItem->Purchase();
    Close();
    // Without a result from the purchase no reward popup opens. The entries are copied into the
    // lambda, as the local result ends with this method.
    if (rewards) OpenOnTop<RewardPopup>([entries = *rewards](RewardPopup& popup) { popup.Init(entries); });
}

}  // namespace Velmora
