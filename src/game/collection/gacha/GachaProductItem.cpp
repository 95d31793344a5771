/*
 * Draws a gacha product in the shop with its price, purchase step and countdown, and opens popups
 * for its details and rewards. `Init` binds the product, `Draw` fills in what depends on
 * availability, and the update refreshes the timer text using the flag that `Draw` left behind.
 * The info popup at the end is a plain title and text with an optional callback on closing.
 */
#include "game/collection/gacha/GachaProductItem.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/gacha/GachaSelectionPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/UIButton.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

using namespace Model;

DESCRIBE(GachaProductItemBase) {
    type.Base<ShopProductItemBase>().REQUIRED_FIELDS(_infoButton, _idText, _priceText, _descriptionText, _currencyRoot,
                                                     _currencyType, _currencyAmount, _currencyIcon, _currentStepText,
                                                     _currentStepRoot, _timerText, _timerRoot);
}

DESCRIBE(LargeGachaProductItem) {
    type.Base<GachaProductItemBase>();
}

void GachaProductItemBase::Init(Shared<ShopProductDefinitionV2> definition, Shared<ShopItemModel> item,
                                Shared<ShopModel> shopModel) {
    // The base class goes first because the id below is built from the definition.
    ShopProductItemBase::Init(std::move(definition), std::move(item), std::move(shopModel));
    _infoButton->ActualButton->AnalyticsId = AnalyticsTag() + "info_" + _definition->ShopProductDefinitionId;
    _infoButton->ActualButton->Clicked.AddUnique(this, &GachaProductItemBase::OnInfoClicked);
}

void GachaProductItemBase::Draw(ItemAvailability availability) {
    // A product with no purchases left is hidden, and the rest of the drawing is skipped.
    if (!UXHelpers::SceneObjectSetActive(_parent, availability != ItemAvailability::NoPurchasesLeft)) return;

    _idText->SetText(Texts().GetGachaName(_definition->ShopProductDefinitionId));
    _descriptionText->SetText(Texts().GetGachaShortDescription(_definition->ShopProductDefinitionId));
    DrawPrice();
    // A product that does not repeat shows its timer whenever the definition asks for one; a
    // repeating one shows it only while the next purchase is being waited for.
    _timerEnabled =
        _definition->ShowTimer && (!IsRepeating() || availability == ItemAvailability::RepurchaseNotYetAvailable);
    // A single step needs no counter, so the step label appears from two steps on.
    if (UXHelpers::SceneObjectSetActive(_currentStepRoot, _definition->PurchaseSteps.Count() > 1)) {
        _currentStepText->SetText(Texts().GetText("LOC_GACHA_STEP", StepNumber()));
    }
}

void GachaProductItemBase::DrawPrice() {
    const Shared<PurchaseStepV2> step = _item->GetCurrentStep(Game().Content());
    // A missing step and a cost below 1 both count as free, which also guards the uses of `step`
    // further down.
    const bool isPaid = step && step->Cost >= 1;
    _priceText->SetText(isPaid ? ToText(step->Cost) : Texts().GetText("LOC_UI_FREE"));
    _currencyIcon->Owner().SetActive(isPaid);
    _currencyRoot->SetActive(isPaid);
    if (!isPaid) return;

    const int32_t owned = Game().VelmoraModel->Cashier->GetCurrencyAmount(step->CurrencyType, Game().Pipeline->Time());
    _currencyType->SetText(Texts().GetCurrencyName(step->CurrencyType));
    // Shows what the player has against the price: 30 owned at a cost of 100 reads "30 / 100".
    _currencyAmount->SetText(Format("{0} / {1}", owned, step->Cost));
    GenericIconHolder::AsyncSetCurrencyIcon(_currencyIcon, step->CurrencyType);
}

// Runs on every update, so the timer disappears by itself once the countdown reaches 0. A
// repeating product wraps the time in a sentence about when it is available again; another shows
// the bare time.
void GachaProductItemBase::OnUpdate() {
    const int64_t left = GetCountDown();
    if (!UXHelpers::SceneObjectSetActive(_timerRoot, left > 0 && _timerEnabled)) return;
    const std::string time = UXHelpers::FormatTime(left);
    _timerText->SetText(IsRepeating() ? Texts().GetText("LOC_AVAILABLE_IN", time) : time);
}

void GachaProductItemBase::ShowRewards(const RewardEntries& rewardEntries) {
    // The lambda holds its own copy of the entries, so it does not rely on the caller's reference
    // staying valid.
    Popups().Get<GachaSelectionPopup>([rewardEntries](GachaSelectionPopup& popup) { popup.Reveal(rewardEntries); });
}

void GachaProductItemBase::OnInfoClicked() {
    const std::string name = Texts().GetGachaName(_definition->ShopProductDefinitionId);
    // Captures the name and the shared item instead of the card, so filling the popup needs
    // nothing from the card itself.
    OpenOnTop<GachaInfoPopup>([name, item = _item](GachaInfoPopup& popup) {
        popup.Init(Texts().GetText("LOC_GACHA_INFO_POSSIBLE_REWARDS_TITLE", name),
                   Texts().GetDescriptionOfShopProduct(*item));
    });
}

DESCRIBE(GachaInfoPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_title, _notification).HANDLERS(OnButtonCloseClick);
}

void GachaInfoPopup::Init(std::string title, std::string notification, Action<bool> callback) {
    _title->SetText(std::move(title));
    _notification->SetText(std::move(notification));
    _callback = std::move(callback);
}

// The callback is moved out before closing, so it runs at most once per `Init` and does not depend
// on the popup's field after `Close`. It is called last, with true.
void GachaInfoPopup::OnButtonCloseClick() {
    const Action<bool> callback = std::exchange(_callback, {});
    Close();
    if (callback) callback(true);
}

}  // namespace Velmora
