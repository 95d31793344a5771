#pragma once

#include "game/ux/AnimatedPopup.h"
#include "model/economy/EconomyTypes.h"

namespace Engine {
class Label;
class Sprite;
}  // namespace Engine

namespace Velmora {

namespace Model {
class ShopModel;
struct ShopConfigV2;
struct ShopPageDefinitionV2;
}  // namespace Model

namespace UX {
class ButtonAnalytics;
}

class ShopProductItemBase;
class SpriteProvider;

/// Whether the id contains any of the fragments, ignoring case.
bool IsInList(const std::string& id, const List<std::string>& fragments);

class ShopPageButton final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ShopPageButton>& type);

    Handle<UX::ButtonAnalytics> Button;

    void SetTitle(std::string title);
    void SetFocus(bool focused);

private:
    Handle<Engine::Label> _label;
    Handle<Engine::SceneObject> _activeBackground;
};

/// The tiles of one page, which are its children.
class ShopPageBase final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ShopPageBase>& type);

    void Init(const Model::ShopPageDefinitionV2& definition, const Shared<Model::ShopModel>& shopModel);

    /// A page that is shown redraws its tiles.
    void SetActive(bool active);
    void Redraw();

private:
    List<Handle<ShopProductItemBase>> _shopProducts;
};

/// The shop: a tab for each page of the configuration, and a tile for each product.
class ShopPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ShopPopup>& type);

    /// The pictures of the shop that was opened last.
    static SpriteProvider& Sprites();

    void Init(const Model::ShopConfigV2& config);
    void OpenShopPage(int index);

    void OnOpen() override;
    void OnClose() override;

private:
    using Pages = List<Shared<Model::ShopPageDefinitionV2>>;

    void UpdateShopPages(const Pages& pages, const Shared<Model::ShopModel>& shopModel);
    void AddPageButton(const Pages& pages, int index);
    void OnCurrencyChange(int32_t amount, Model::CurrencyType type);
    void UpdateCurrencies(Model::CurrencyType type);
    void OnButtonCloseClick();

    Handle<Engine::SceneObject> _shopPageButtonsRoot;
    Handle<Engine::SceneObject> _shopItemsRoot;
    Handle<ShopPageBase> _pageTemplate;
    Shared<Engine::Sprite> _loadingSprite;
    Shared<Engine::Sprite> _errorSprite;
    List<std::string> _excludeIds;
    Handle<Engine::Label> _cashAmount;
    Handle<Engine::Label> _goldAmount;
    Handle<Engine::Label> _energyAmount;

    List<Handle<ShopPageButton>> _shopPageButtons;
    List<Handle<ShopPageBase>> _shopPages;
};

}  // namespace Velmora
