#pragma once

#include "game/collection/shop/ShopProductItemBase.h"

// The kinds of tile in the shop. A product's template decides which it gets.

namespace Engine {
class Image;
}

namespace Velmora {

namespace Model {
class CharacterMemoryContainerModel;
class CharacterModel;
class CharacterProgressionModel;
class CharacterStatsModel;
}  // namespace Model

class ShopBundleView;

/// Text only: the product's id with its availability, and the price while it can be paid.
class PlainShopProductItem : public ShopProductItemBase {
public:
    static void Describe(TypeBuilder<PlainShopProductItem>& type);

protected:
    void Draw(Model::ItemAvailability availability) override;

private:
    Handle<Engine::Label> _currentStepText;
    Handle<Engine::Label> _idText;
    Handle<Engine::Label> _priceText;
};

class SmallShopProductItem : public PlainShopProductItem {
public:
    static void Describe(TypeBuilder<SmallShopProductItem>& type);

private:
    void Draw(Model::ItemAvailability availability) override;

    Handle<Engine::Label> _descriptionText;
};

class LargeShopProductItem final : public SmallShopProductItem {
public:
    static void Describe(TypeBuilder<LargeShopProductItem>& type);

private:
    void OnUpdate() override;

    Handle<Engine::Label> _timerText;
    Handle<Engine::SceneObject> _timerRoot;
};

class TestShopProductItem final : public PlainShopProductItem {
public:
    static void Describe(TypeBuilder<TestShopProductItem>& type);

private:
    void Draw(Model::ItemAvailability availability) override;
    void OnUpdate() override;

    Handle<Engine::Label> _timeText;
};

/// The usual tile: a picture, what the first box can give with the odds, and a badge. It hides what is not on offer.
class MediumShopProductItem final : public ShopProductItemBase {
public:
    static void Describe(TypeBuilder<MediumShopProductItem>& type);

private:
    void Draw(Model::ItemAvailability availability) override;
    void SetProductDetails(const std::string& boxId);
    void SetBadge(const List<std::string>& keys);

    Handle<class ShopProductFace> _face;
    Handle<Engine::SceneObject> _badgeRoot;
    Handle<Engine::SceneObject> _detailsRoot;
};

/// A wide tile that previews its box, and opens the bundle popup for its details. It hides what is not on offer.
class LargeShopBundleItem final : public ShopProductItemBase {
public:
    static void Describe(TypeBuilder<LargeShopBundleItem>& type);

    /// Readies a character of the tables to be shown: at level 1 of the rarity, in its own figure, with no memories.
    static void SetupCharacter(Model::CharacterModel& character, int32_t rarity,
                               Shared<Model::CharacterProgressionModel> progression,
                               Shared<Model::CharacterStatsModel> stats,
                               Shared<Model::CharacterMemoryContainerModel> memories);

private:
    void Draw(Model::ItemAvailability availability) override;
    void ShowDetails() override;

    Handle<ShopBundleView> _view;
};

/// One thing that a box can give.
class ShopProductItemLine final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ShopProductItemLine>& type);

    /// Only currencies and named characters are shown. Negative odds are not.
    void SetProductDetails(const Model::GachaBox& box, float odds);

private:
    Handle<Engine::Image> _productDetailImage;
    Handle<Engine::Label> _productDetailsText;
};

class ShopItemBadge final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ShopItemBadge>& type);

    void UpdateText(const std::string& localizationKey);

private:
    Handle<Engine::Label> _badgeLabel;
};

}  // namespace Velmora
