/*
 * Takes a shop tile from its product's definition to a finished purchase. Init stores the models
 * and draws the tile, and drawing, clicking and buying rely on the definition and the item it
 * sets. A click either opens the details or goes through BuyItem and StartPurchase to Purchase,
 * which runs the command and returns the ledger entries for ShowRewards. UpdateVisualization
 * caches the availability and the countdown target together, and GetCountDown compares both with
 * fresh values to decide on a redraw.
 */
#include "game/collection/shop/ShopProductItemBase.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/shop/ShopDetailsPopups.h"
#include "game/collection/shop/ShopPurchasePopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/UIButton.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/shop/ShopCommands.h"

namespace Velmora {

using namespace Model;

DESCRIBE(ShopProductItemBase) {
    type.Base<Component>().REQUIRED_FIELDS(_button);
}

// A row becomes at most one reward. The amount is the row's minimum but at least 1, so AmountMin 0
// is shown as 1 and AmountMin 5 as 5. Types without a case of their own carry just the type and
// the amount.
List<Shared<RewardItem>> ShopProductItemBase::GetRewardForBox(const GachaBox& box) {
    const auto reward = New<RewardItem>();
    reward->RewardType = box.ItemType;
    reward->RewardAmount = std::max(box.AmountMin, 1);
    const OptionalText specificId = box.SpecificItem ? box.ItemId : "";

    switch (box.ItemType) {
        case ItemType::None: return {};
        case ItemType::XpItem:
            reward->XpItemItem = New<XpItemModel>();
            reward->RewardId = reward->XpItemItem->Id = specificId;
            break;
        case ItemType::EvolutionMaterial:
            reward->EvolutionItem = New<EvolutionMaterialModel>();
            reward->EvolutionItem->Amount = reward->RewardAmount;
            // Takes the first of the row's rarities, so that list must not be empty.
            reward->EvolutionItem->Rarity = box.GetItemRarity().front();
            reward->RewardId = reward->EvolutionItem->Id = specificId;
            break;
        case ItemType::Currency:
        case ItemType::Intel:
        case ItemType::PlayerXp:
        case ItemType::SoftSubscription: reward->RewardId = box.ItemId; break;
        default: break;
    }
    return {reward};
}

void ShopProductItemBase::Init(Shared<ShopProductDefinitionV2> definition, Shared<ShopItemModel> item,
                               Shared<ShopModel> shopModel) {
    // Checked before any member is assigned, so a failed Init leaves the tile as it was. The
    // message reads the definition, which must not be null.
    if (!item) throw Exception("Shop Item not in model, id: " + definition->ShopProductDefinitionId);
    _shopModel = std::move(shopModel);
    _item = std::move(item);
    _definition = std::move(definition);
    UpdateVisualization();

    _button->ActualButton->AnalyticsId = AnalyticsTag() + _definition->ShopProductDefinitionId;
    _button->ActualButton->Clicked.AddUnique(this, &ShopProductItemBase::OnClicked);
}

ItemAvailability ShopProductItemBase::CurrentAvailability() const {
    return _item->CanPurchase(Game().Pipeline->Time(), *_definition, *Game().VelmoraModel->Cashier);
}

void ShopProductItemBase::UpdateVisualization() {
    _availability = CurrentAvailability();
    _button->SetInteractable(_availability == ItemAvailability::CanPurchase);
    _countDownTarget = CountDownTarget(Game().Pipeline->Time());
    Draw(_availability);
}

// Works in milliseconds; 0 means that nothing is awaited. For a repeating offer the start of the
// current round is compared with the last purchase. With StartTime 1000, a period of 60 seconds
// and now 150000, the round began at 150000 - 149000 % 60000 = 121000. A purchase at 130000 gives
// 181000, the next round; one at 100000 belongs to an earlier round and gives 0.
int64_t ShopProductItemBase::CountDownTarget(int64_t now) const {
    const ShopProductDefinitionV2& product = *_definition;
    if (now < product.StartTime) return product.StartTime;
    if (product.ReoccurenceTimeSeconds < 1) return now < product.EndTime ? product.EndTime : 0;

    const int64_t period = int64_t{product.ReoccurenceTimeSeconds} * 1000;
    const int64_t cycleStart = now - (now - product.StartTime) % period;
    return cycleStart < _item->LastBoughtTimeStamp ? cycleStart + period : 0;
}

int64_t ShopProductItemBase::GetCountDown() {
    if (!_item || !Game().VelmoraModel) return -1;
    const int64_t now = Game().Pipeline->Time();
    // Once the target has passed, or is 0, a call compares the cached state with a fresh one and
    // redraws on a difference, not on every frame. The redraw also sets a new target, which the
    // return below uses.
    if (_countDownTarget < now && _availability != ItemAvailability::NotCurrentlyAvailable &&
        (CurrentAvailability() != _availability || CountDownTarget(now) != _countDownTarget)) {
        UpdateVisualization();
    }
    return _countDownTarget - now;
}

int32_t ShopProductItemBase::StepNumber() const {
    return _item->GetCurrentPurhcaseStepNumber(Game().Content()) + 1;
}

void ShopProductItemBase::OnClicked() {
    _definition->DirectBuy ? BuyItem() : ShowDetails();
}

void ShopProductItemBase::BuyItem() {
    if (CurrentAvailability() != ItemAvailability::CanPurchase) return;
    if (!UseProcessingPopup()) return StartPurchase();

    // The popup is stored before the purchase starts, because the base ShowRewards dereferences
    // it. A subclass that turns the processing popup off must therefore override ShowRewards.
    OpenOnTop<ShopPurchasePopup>(Bind(this, [this](ShopPurchasePopup& popup) {
        _processingPopup = &popup;
        popup.UpdateState(ShopPurchasePopup::PurchasePopupStatus::Processing);
        StartPurchase();
    }));
}

void ShopProductItemBase::StartPurchase() {
    // An empty list of entries still counts as a success; a missing list dismisses the popup.
    if (const Optional<RewardEntries> rewards = Purchase()) {
        ShowRewards(*rewards);
    } else if (_processingPopup) {
        _processingPopup->Dismiss();
    }
}

Optional<ShopProductItemBase::RewardEntries> ShopProductItemBase::Purchase() {
    const Shared<VelmoraModel> root = Game().VelmoraModel;
    // A tile, and the details that it opened, may have been drawn before the money went elsewhere or a battle began.
    // The rules would refuse the purchase then, and a refused command ends in the failure notice and a reload.
    if (Game().Check<BuyShopItemCommand>(root, _shopModel, root->Cashier, _definition->ShopProductDefinitionId)) {
        UpdateVisualization();
        return {};
    }
    const int32_t timesBought = _item->TimesBought;
    Game().Execute<BuyShopItemCommand>(root, _shopModel, root->Cashier, _definition->ShopProductDefinitionId);
    UpdateVisualization();

    // After a refusal the item still lists the entries of the purchase before.
    if (_item->TimesBought == timesBought) return {};
    return _item->RewardEntryIds.Select([&](int64_t id) { return root->Cashier->GetRewardEntryById(id); });
}

void ShopProductItemBase::ShowRewards(const RewardEntries& rewardEntries) {
    _processingPopup->UpdateState(ShopPurchasePopup::PurchasePopupStatus::Success, rewardEntries);
}

void ShopProductItemBase::ShowDetails() {
    OpenOnTop<ShopProductDetailsPopup>(Bind(this, [this](ShopProductDetailsPopup& popup) { popup.Init(*this); }));
}

void ShowCountDown(Engine::SceneObject& timerRoot, Engine::Label& timerText, int64_t milliseconds) {
    timerRoot.SetActive(milliseconds > 0);
    if (milliseconds > 0) timerText.SetText(UXHelpers::FormatTime(milliseconds));
}

}  // namespace Velmora
