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

DESCRIBE(ShopProductFace) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_idText)
        .FIELDS(_priceText, _inGameCurrencyIconImage)
        .REQUIRED_FIELDS(_timerText, _timerRoot, _backgroundImage)
        .FIELDS(_pixelsPerUnit, _currentStepText, _effectMask);
}

/// Tiles side by side should not glint in step.
void ShopProductFace::OnCreate() {
    if (!_effectMask || !_effectMask->GetMaterial()) return;
    const auto material = New<Engine::Material>(*_effectMask->GetMaterial());
    material->SetFloat("_uniqueOffset", Engine::Random::Range(0.0f, 1000.0f));
    _effectMask->SetMaterial(material);
}

void ShopProductFace::Show(ShopProductItemBase& tile) {
    _tile = &tile;
    LoadBackground();
    _idText->SetText(Texts().GetShopProductTitle(tile.Definition()->ShopProductDefinitionId));
    if (_currentStepText)
        _currentStepText->SetText(ToText(tile.Item()->GetCurrentPurhcaseStepNumber(Game().Content()) + 1));

    if (_priceText) ShowPrice(*tile.Item()->GetCurrentStep(*tile.Definition()));
}

/// At its cost, which is 0 for a gift, whose step has no currency and so no icon.
void ShopProductFace::ShowPrice(const PurchaseStepV2& step) {
    _priceText->SetText(ToText(step.Cost));
    if (UXHelpers::SceneObjectSetActive(_inGameCurrencyIconImage, step.CurrencyType != CurrencyType::None)) {
        GenericIconHolder::AsyncSetCurrencyIcon(_inGameCurrencyIconImage, step.CurrencyType);
    }
}

void ShopProductFace::LoadBackground() {
    const Shared<ShopProductImageV2> images = _tile->Definition()->ImageSet;
    const std::string url = images ? Game().Pipeline->ResolveCdnUrl(images->ShopColumnBackgroundImage) : "";
    const auto onLoaded = Bind(_backgroundImage.Get(), &Engine::Image::SetSprite);
    _backgroundImage->SetSprite(ShopPopup::Sprites().LoadSprite(url, url, _pixelsPerUnit, onLoaded));
}

void ShopProductFace::OnUpdate() {
    const bool hasTimer = _tile && (_tile->Definition()->ShowTimer || _tile->Definition()->ShowSoldOutTimer);
    ShowCountDown(*_timerRoot, *_timerText, hasTimer ? _tile->GetCountDown() : 0);
}

DESCRIBE(ShopBundleView) {
    type.Base<ShopProductFace>().REQUIRED_FIELDS(_localizations, _characterName, _rarityHelper, _details);
}

void ShopBundleView::Show(ShopProductItemBase& tile) {
    ShopProductFace::Show(tile);
    const Shared<PurchaseStepV2> step = tile.Item()->GetCurrentStep(*tile.Definition());
    SetProductDetails(step->Box1);

    const List<std::string> keys = step->BadgeLocalizationKeys();
    for (int i = 0; i < _localizations.Count(); ++i) {
        const bool hasBadge = keys.HasIndex(i) && !keys[i].empty();
        _localizations[i]->Owner().Parent()->SetActive(hasBadge);
        if (hasBadge) _localizations[i]->SetText(Texts().GetText(keys[i]));
    }
}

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
    if (character && character->SpecificItem) _characterName->SetText(Texts().GetCharacterName(character->ItemId));
    if (UXHelpers::SceneObjectSetActive(_rarityHelper, static_cast<bool>(character))) {
        _rarityHelper->SetRarity(character->GetItemRarity().front());
    }
}

}  // namespace Velmora
