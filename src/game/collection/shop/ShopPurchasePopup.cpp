/*
 * Shows a running purchase and then its rewards, which are consumed when the player closes the
 * popup. UpdateState sets the whole display for either state, Dismiss ends a refused purchase, and
 * the close click claims the entries that the last UpdateState stored.
 */
#include "game/collection/shop/ShopPurchasePopup.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/economy/RewardEntry.h"

namespace Velmora {

DESCRIBE(ShopPurchasePopup) {
    type.Base<VelmoraPopupBase>().REQUIRED_FIELDS(_title, _okButton, _processingIndicator, _rewardItems);
}

void ShopPurchasePopup::UpdateState(PurchasePopupStatus status, List<Shared<Model::RewardEntry>> rewards,
                                    Action<> callback) {
    const bool isDone = status == PurchasePopupStatus::Success;
    // Callback and entries are both replaced on each call, so leaving them out drops the earlier
    // ones.
    _callback = std::move(callback);
    _rewardEntries = std::move(rewards);
    _title->SetText(Texts().GetText(isDone ? "LOC_PURCHASE_SUCCESS" : "LOC_PURCHASE_PROCESSING"));
    _processingIndicator->SetActive(!isDone);
    _okButton->SetActive(isDone);

    List<Shared<Model::RewardItem>> items;
    for (const auto& entry : _rewardEntries) items.AddRange(*entry->RewardItems);
    _rewardItems->ClearHolder();
    _rewardItems->SetRewards(items);
}

void ShopPurchasePopup::Dismiss() {
    Game().StartRoutine(CoDismiss());
}

Engine::Routine ShopPurchasePopup::CoDismiss() {
    // The routine is started on the game and may outlive the popup, so the handle is tested after
    // the wait, before Close.
    const Handle<ShopPurchasePopup> self = this;
    co_await Engine::NextFrame();
    if (self) Close();
}

void ShopPurchasePopup::OnButtonCloseClickEvent() {
    // The list is emptied before the loop, so a second click finds nothing left to consume.
    for (const auto& entry : std::exchange(_rewardEntries, {})) Game().ConsumeReward(entry->Id);
    if (const Action<> callback = std::exchange(_callback, {})) callback();
    Close();
}

}  // namespace Velmora
