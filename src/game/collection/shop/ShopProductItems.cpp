/*
 * Draws the different kinds of shop tile on top of the shared purchase logic. The base calls Draw
 * at each refresh of its state, so Draw has to cope with being repeated. The text tiles build on
 * each other's Draw, while the pictured tiles hide themselves when off offer and otherwise hand
 * the picture and price to a face or view. Tiles with their own timer poll GetCountDown in
 * OnUpdate, and that same call makes them redraw when time changes their availability.
 */
#include "game/collection/shop/ShopProductItems.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/assets/TemplateHolders.h"
#include "game/collection/shop/ShopDetailsPopups.h"
#include "game/collection/shop/ShopViews.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/GachaTables.h"

namespace Velmora {
namespace {

using namespace Model;

// A product the player cannot afford stays visible. One that waits for its next round stays if it
// shows a sold-out timer, and is hidden otherwise.
bool IsOnOffer(ItemAvailability availability, const ShopProductDefinitionV2& product) {
    return availability == ItemAvailability::CanPurchase || availability == ItemAvailability::NotEnoughFunds ||
           (availability == ItemAvailability::RepurchaseNotYetAvailable && product.ShowSoldOutTimer);
}

template <class T>
Handle<T> InstantiateNamed(const std::string& templateName, Engine::SceneObject& parent) {
    return Instantiate(ShopAssetHolder::Instance()->GetTemplateByName(templateName), &parent)->GetComponent<T>();
}

}  // namespace

DESCRIBE(PlainShopProductItem) {
    type.Base<ShopProductItemBase>().Abstract().REQUIRED_FIELDS(_currentStepText, _idText, _priceText);
}

void PlainShopProductItem::Draw(ItemAvailability availability) {
    _currentStepText->SetText(ToText(StepNumber()));
    _idText->SetText(_definition->ShopProductDefinitionId + EnumName(availability));
    // The step is fetched just for a product that can be bought; in any other state the price
    // label keeps the text it had.
    if (availability != ItemAvailability::CanPurchase) return;
    const Shared<PurchaseStepV2> step = _item->GetCurrentStep(*_definition);
    _priceText->SetText(Texts().GetCurrencyAmount(step->CurrencyType, step->Cost));
}

DESCRIBE(SmallShopProductItem) {
    type.Base<PlainShopProductItem>().REQUIRED_FIELDS(_descriptionText);
}

void SmallShopProductItem::Draw(ItemAvailability availability) {
    PlainShopProductItem::Draw(availability);
    _descriptionText->SetText(Texts().GetDescriptionOfShopProduct(*_item));
}

DESCRIBE(LargeShopProductItem) {
    type.Base<SmallShopProductItem>().REQUIRED_FIELDS(_timerText, _timerRoot);
}

void LargeShopProductItem::OnUpdate() {
    ShowCountDown(*_timerRoot, *_timerText, GetCountDown());
}

DESCRIBE(TestShopProductItem) {
    type.Base<PlainShopProductItem>().REQUIRED_FIELDS(_timeText);
}

void TestShopProductItem::Draw(ItemAvailability availability) {
    PlainShopProductItem::Draw(availability);
    _timeText->Owner().SetActive(_definition->ShowTimer);
}

void TestShopProductItem::OnUpdate() {
    // Zero is still written, while a negative value leaves the last text standing. The countdown
    // is polled whether or not ShowTimer is set, so redrawing over time does not depend on the
    // label.
    if (const int64_t left = GetCountDown(); left >= 0) _timeText->SetText(UXHelpers::FormatTime(left));
}

DESCRIBE(MediumShopProductItem) {
    type.Base<ShopProductItemBase>().REQUIRED_FIELDS(_face, _badgeRoot, _detailsRoot);
}

void MediumShopProductItem::Draw(ItemAvailability availability) {
    Owner().SetActive(IsOnOffer(availability, *_definition));
    if (!IsOnOffer(availability, *_definition)) return;

    _face->Show(*this);
    const Shared<PurchaseStepV2> step = _item->GetCurrentStep(*_definition);
    SetProductDetails(step->Box1);
    SetBadge(step->BadgeLocalizationKeys());
}

// Odds are a row's share of the summed weights: 60, 30 and 10 give 0.6, 0.3 and 0.1. The sum
// includes rows whose line stays unfilled, so the visible odds may add up to less than 1. With a
// total below 1 the lines get -1, which shows no odds and avoids a division by zero.
void MediumShopProductItem::SetProductDetails(const std::string& boxId) {
    _detailsRoot->DestroyChildren();
    const List<Shared<GachaBox>> rows = RowsOfBox(boxId);
    float total = 0;
    for (const auto& row : rows) total += static_cast<float>(row->Weight);
    for (const auto& row : rows) {
        InstantiateNamed<ShopProductItemLine>("ShopProductItemLine", *_detailsRoot)
            ->SetProductDetails(*row, total >= 1 ? static_cast<float>(row->Weight) / total : -1);
    }
}

/// There is room for one badge, which goes to the last key.
void MediumShopProductItem::SetBadge(const List<std::string>& keys) {
    _badgeRoot->DestroyChildren();
    // Empty keys are dropped first, so of A, B and an empty key it is B that gets the badge.
    const List<std::string> used = keys.Where([](const std::string& key) { return !key.empty(); });
    if (!used.empty())
        InstantiateNamed<ShopItemBadge>("NotificationBadge_Template", *_badgeRoot)->UpdateText(used.back());
}

DESCRIBE(LargeShopBundleItem) {
    type.Base<ShopProductItemBase>().REQUIRED_FIELDS(_view);
}

// Changes the character and the memory container in place, so anything else that holds them sees
// the new values and the emptied slots.
void LargeShopBundleItem::SetupCharacter(CharacterModel& character, int32_t rarity,
                                         Shared<CharacterProgressionModel> progression,
                                         Shared<CharacterStatsModel> stats,
                                         Shared<CharacterMemoryContainerModel> memories) {
    character.VisualId = CharacterHelpers::GetCharacterVisualId(character.Id);
    // Init has to come before the move below, which leaves the local pointer empty.
    progression->Init(1, rarity);
    character.Progression = std::move(progression);
    character.StatsModel = std::move(stats);
    memories->MemorySlots.clear();
    character.MemoryContainer = std::move(memories);
}

void LargeShopBundleItem::Draw(ItemAvailability availability) {
    Owner().SetActive(IsOnOffer(availability, *_definition));
    if (IsOnOffer(availability, *_definition)) _view->Show(*this);
}

void LargeShopBundleItem::ShowDetails() {
    OpenOnTop<ShopBundlePopup>(Bind(this, [this](ShopBundlePopup& popup) { popup.Init(*this); }));
}

DESCRIBE(ShopProductItemLine) {
    type.Base<Component>().REQUIRED_FIELDS(_productDetailImage, _productDetailsText);
}

void ShopProductItemLine::SetProductDetails(const GachaBox& box, float odds) {
    std::string text;
    if (box.ItemType == ItemType::Currency) {
        // The id is the name of an enum value, matched without regard to case. The amount shown is
        // the row's maximum, whereas GetRewardForBox takes the minimum.
        GenericIconHolder::AsyncSetCurrencyIcon(_productDetailImage,
                                                ParseEnum<CurrencyType>(box.ItemId, LetterCase::Ignore));
        text = ToText(box.AmountMax);
    } else if (box.ItemType == ItemType::Character && box.SpecificItem) {
        const std::string visualId = CharacterHelpers::GetCharacterVisualId(box.ItemId);
        CharacterRosterIconHolder::AsyncSetIcon(_productDetailImage, visualId);
        text = Texts().GetCharacterName(visualId);
    } else {
        // The line already exists by now; returning here leaves it without new text and without
        // being switched on.
        return;
    }
    Owner().SetActive(true);
    _productDetailsText->SetText(odds >= 0 ? text + ' ' + UXHelpers::FloatToPercentage(odds) : text);
}

DESCRIBE(ShopItemBadge) {
    type.Base<Component>().REQUIRED_FIELDS(_badgeLabel);
}

void ShopItemBadge::UpdateText(const std::string& localizationKey) {
    _badgeLabel->SetText(Texts().GetText(localizationKey));
}

}  // namespace Velmora
