/*
 * Declares the shop tile for one gacha product and the popup that tells about its contents. The
 * tile plugs into ShopProductItemBase through overrides for setup, drawing, per-frame updates and
 * the showing of rewards. GachaSelectionPopup creates it from a template and calls SetParent
 * before Init.
 */
#pragma once

#include "game/collection/shop/ShopProductItemBase.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Image;
}

namespace Velmora {

/// The tile of a gacha: a touch buys one pull, which the selection popup then reveals.
class GachaProductItemBase : public ShopProductItemBase {
public:
    static void Describe(TypeBuilder<GachaProductItemBase>& type);

    void Init(Shared<Model::ShopProductDefinitionV2> definition, Shared<Model::ShopItemModel> item,
              Shared<Model::ShopModel> shopModel) override;

    /// What is hidden when the offer is sold out.
    void SetParent(Handle<Engine::SceneObject> parent) { _parent = parent; }

private:
    std::string AnalyticsTag() const override { return "Gacha_"; }
    bool UseProcessingPopup() const override { return false; }
    void Draw(Model::ItemAvailability availability) override;
    void DrawPrice();
    void ShowRewards(const RewardEntries& rewardEntries) override;

    /// The details have a button of their own.
    void ShowDetails() override {}
    void OnInfoClicked();
    void OnUpdate() override;
    // A threshold of one second: a time of 0 counts as not repeating, 1 or more as repeating. It
    // reads through _definition, so a definition must be set before the call.
    bool IsRepeating() const { return _definition->ReoccurenceTimeSeconds >= 1; }

    Handle<UIButton> _infoButton;
    Handle<Engine::Label> _idText;
    Handle<Engine::Label> _priceText;
    Handle<Engine::Label> _descriptionText;
    Handle<Engine::SceneObject> _currencyRoot;
    Handle<Engine::Label> _currencyType;
    Handle<Engine::Label> _currencyAmount;
    Handle<Engine::Image> _currencyIcon;
    Handle<Engine::Label> _currentStepText;
    Handle<Engine::SceneObject> _currentStepRoot;
    Handle<Engine::Label> _timerText;
    Handle<Engine::SceneObject> _timerRoot;
    // Set from outside to the root of the instantiated template, which may lie above the object
    // that carries this component.
    Handle<Engine::SceneObject> _parent;
    bool _timerEnabled = false;
};

// Adds nothing to the base but a type description of its own.
class LargeGachaProductItem final : public GachaProductItemBase {
public:
    static void Describe(TypeBuilder<LargeGachaProductItem>& type);
};

/// What a gacha can give.
class GachaInfoPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<GachaInfoPopup>& type);

    // The callback may be left out, so the definition has to cope with an empty one.
    void Init(std::string title, std::string notification, Action<bool> callback = {});

private:
    void OnButtonCloseClick();

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _notification;
    Action<bool> _callback;
};

}  // namespace Velmora
