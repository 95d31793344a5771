#pragma once

#include "engine/scene/Component.h"

// What the pictured tiles and the bundle popup have in common.

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
struct GachaBox;
struct PurchaseStepV2;
}  // namespace Model

class RarityHelper;
class RewardItemHelper;
class ShopProductItemBase;

/// In the table's order.
List<Shared<Model::GachaBox>> RowsOfBox(const std::string& boxId);
/// It costs nothing: it is taken, not bought.
bool IsFree(const Model::PurchaseStepV2& step);

/// A product's picture, title, price and timer.
class ShopProductFace : public Engine::Component {
public:
    static void Describe(TypeBuilder<ShopProductFace>& type);

    /// The tile's product at its current step, which it must have.
    virtual void Show(ShopProductItemBase& tile);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void LoadBackground();
    void ShowPrice(const Model::PurchaseStepV2& step);
    /// A free product taken in this round of a repeating offer, until it comes again.
    bool IsClaimed() const;

    Handle<ShopProductItemBase> _tile;
    Handle<Engine::Label> _idText;
    Handle<Engine::Label> _timerText;
    Handle<Engine::SceneObject> _timerRoot;
    Handle<Engine::Image> _backgroundImage;
    float _pixelsPerUnit = 50;

    // These may be missing: the product details popup shows no price.
    Handle<Engine::Label> _priceText;
    Handle<Engine::Image> _inGameCurrencyIconImage;
    /// Beside the price of a free product once it has been taken.
    Handle<Engine::SceneObject> _claimedMark;
    Handle<Engine::Label> _currentStepText;
    Handle<Engine::Image> _effectMask;
};

/// Adds the contents of the step's first box, and its badges.
class ShopBundleView final : public ShopProductFace {
public:
    static void Describe(TypeBuilder<ShopBundleView>& type);

    void Show(ShopProductItemBase& tile) override;

private:
    void SetProductDetails(const std::string& boxId);

    /// Each lies on a plate of its own, which is hidden with it.
    List<Handle<Engine::Label>> _localizations;
    Handle<Engine::Label> _characterName;
    Handle<RarityHelper> _rarityHelper;
    Handle<RewardItemHelper> _details;
};

}  // namespace Velmora
