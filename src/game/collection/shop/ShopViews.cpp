/*
 * Fills in the picture, price, timer and box contents shown for a product. Show remembers the tile
 * and writes what depends on its current step; OnUpdate then polls that tile's countdown. The poll
 * can make the tile redraw, which may call Show again in the middle of OnUpdate. The bundle view
 * runs the base Show first and then adds the character, the rewards and the badges of the step.
 */
#include "game/collection/shop/ShopViews.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Random.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/collection/shop/ShopPopup.h"
#include "game/collection/shop/ShopProductItemBase.h"
#include "game/collection/shop/SpriteProvider.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/content/GachaTables.h"
#include "model/economy/RewardEntry.h"

namespace Velmora {

using namespace Model;

List<Shared<GachaBox>> RowsOfBox(const std::string& boxId) {
    return Game().Content().Table<GachaBoxList>().Where([&](const auto& row) { return row->BoxId == boxId; });
}

bool IsFree(const PurchaseStepV2& step) {
    return step.Cost < 1;
}

DESCRIBE(ShopProductFace) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_idText)
        .FIELDS(_priceText, _inGameCurrencyIconImage, _claimedMark)
        .REQUIRED_FIELDS(_timerText, _timerRoot, _backgroundImage)
        .FIELDS(_pixelsPerUnit, _currentStepText, _effectMask);
}

/// Tiles side by side should not glint in step.
void ShopProductFace::OnCreate() {
    if (!_effectMask || !_effectMask->GetMaterial()) return;
    // The copy gives this face a material of its own; setting the offset on the original would
    // change it for whatever else shares it.
    const auto material = New<Engine::Material>(*_effectMask->GetMaterial());
    material->SetFloat("_uniqueOffset", Engine::Random::Range(0.0f, 1000.0f));
    _effectMask->SetMaterial(material);
}

void ShopProductFace::Show(ShopProductItemBase& tile) {
    // Set first, because LoadBackground and IsClaimed read the product through it.
    _tile = &tile;
    LoadBackground();
    _idText->SetText(Texts().GetShopProductTitle(tile.Definition()->ShopProductDefinitionId));
    if (_currentStepText)
        _currentStepText->SetText(ToText(tile.Item()->GetCurrentPurhcaseStepNumber(Game().Content()) + 1));

    if (_priceText) ShowPrice(*tile.Item()->GetCurrentStep(*tile.Definition()));
}

/// At its cost in its currency; a gift, whose step costs nothing in no currency, says that it is free, and once taken
/// that it is claimed.
void ShopProductFace::ShowPrice(const PurchaseStepV2& step) {
    const bool isFree = IsFree(step), isClaimed = IsClaimed();
    // Claimed is tested before free because a claimed step is free too; the other way round the
    // claimed text would never appear.
    _priceText->SetText(isClaimed ? Texts().GetText("LOC_UI_CLAIMED")
                        : isFree  ? Texts().GetText("LOC_UI_FREE")
                                  : ToText(step.Cost));
    UXHelpers::SceneObjectSetActive(_claimedMark, isClaimed);
    if (UXHelpers::SceneObjectSetActive(_inGameCurrencyIconImage, !isFree && step.CurrencyType != CurrencyType::None)) {
        GenericIconHolder::AsyncSetCurrencyIcon(_inGameCurrencyIconImage, step.CurrencyType);
    }
}

bool ShopProductFace::IsClaimed() const {
    const auto step = _tile->Item()->GetCurrentStep(*_tile->Definition());
    // A tile with no current step does not count as claimed. The availability is worked out
    // afresh, not taken from the last draw.
    return step && IsFree(*step) && _tile->CurrentAvailability() == ItemAvailability::RepurchaseNotYetAvailable;
}

void ShopProductFace::LoadBackground() {
    const Shared<ShopProductImageV2> images = _tile->Definition()->ImageSet;
    const std::string url = images ? Game().Pipeline->ResolveCdnUrl(images->ShopColumnBackgroundImage) : "";
    const auto onLoaded = Bind(_backgroundImage.Get(), &Engine::Image::SetSprite);
    // The result of LoadSprite is shown at once, and onLoaded can set the picture again later.
    _backgroundImage->SetSprite(ShopPopup::Sprites().LoadSprite(url, url, _pixelsPerUnit, onLoaded));
}

void ShopProductFace::OnUpdate() {
    // Before the first Show there is no tile, so the time left is 0 and the timer is hidden. With
    // neither flag set the countdown is not polled, so this face does not trigger a redraw over
    // time.
    const bool hasTimer = _tile && (_tile->Definition()->ShowTimer || _tile->Definition()->ShowSoldOutTimer);
    const int64_t left = hasTimer ? _tile->GetCountDown() : 0;
    ShowCountDown(*_timerRoot, *_timerText, left);
    // A claimed gift's timer tells when the next comes.
    if (left > 0 && IsClaimed()) _timerText->SetText(Texts().GetText("LOC_AVAILABLE_IN", UXHelpers::FormatTime(left)));
}

DESCRIBE(ShopBundleView) {
    type.Base<ShopProductFace>().REQUIRED_FIELDS(_localizations, _characterName, _rarityHelper, _details);
}

void ShopBundleView::Show(ShopProductItemBase& tile) {
    ShopProductFace::Show(tile);
    const Shared<PurchaseStepV2> step = tile.Item()->GetCurrentStep(*tile.Definition());
    SetProductDetails(step->Box1);

    const List<std::string> keys = step->BadgeLocalizationKeys();
    // Goes by the labels, not the keys: with three labels and the keys A and an empty one, the
    // first plate shows and the other two are hidden. Keys beyond the last label are dropped.
    for (int i = 0; i < _localizations.Count(); ++i) {
        const bool hasBadge = keys.HasIndex(i) && !keys[i].empty();
        _localizations[i]->Owner().Parent()->SetActive(hasBadge);
        if (hasBadge) _localizations[i]->SetText(Texts().GetText(keys[i]));
    }
}

// Character rows are kept apart from the rewards; if the box has several, the last one in table
// order is shown.
void ShopBundleView::SetProductDetails(const std::string& boxId) {
    Shared<GachaBox> character;
    List<Shared<RewardItem>> rewards;
    for (const Shared<GachaBox>& row : RowsOfBox(boxId)) {
        if (row->ItemType == ItemType::Character) {
            character = row;
        } else {
            rewards.AddRange(ShopProductItemBase::GetRewardForBox(*row));
        }
    }
    _details->ClearHolder();
    _details->SetRewards(rewards);

    _characterName->SetText(character ? Texts().GetDescriptionOfGachaContent(*character) : "");
    // When the row names one character, its name replaces the general description set above.
    if (character && character->SpecificItem) _characterName->SetText(Texts().GetCharacterName(character->ItemId));
    if (UXHelpers::SceneObjectSetActive(_rarityHelper, static_cast<bool>(character))) {
        _rarityHelper->SetRarity(character->GetItemRarity().front());
    }
}

}  // namespace Velmora
