#pragma once

#include "game/ux/AnimatedPopup.h"

// What a tile opens when its product is not bought at a touch.

namespace Engine {
class Label;
}

namespace Velmora {

namespace UX {
class ButtonAnalytics;
}

class ShopBundleView;
class ShopProductItemBase;

/// A bundle's tile, enlarged. Buying is left to the tile.
class ShopBundlePopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ShopBundlePopup>& type);

    void Init(ShopProductItemBase& tile);

private:
    void OnBuyClicked();

    Handle<ShopBundleView> _view;
    Handle<ShopProductItemBase> _item;
};

/// Lists what a product can give, and shows a purchase in the ordinary reward popup.
class ShopProductDetailsPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ShopProductDetailsPopup>& type);

    void Init(ShopProductItemBase& tile);

private:
    void OnBuyClicked();

    Handle<UX::ButtonAnalytics> _button;
    Handle<Engine::Label> _descriptionText;
    Handle<ShopProductItemBase> _shopItem;
};

}  // namespace Velmora
