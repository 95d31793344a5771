/*
 * Builds the shop's pages from its configuration and keeps them and the wallet display current.
 * Init stops if the shop is switched off; otherwise it prepares the pictures and waits for the
 * shop model, whose arrival refreshes the shop and builds a button and a page per shown
 * definition. Buttons and pages share their indices, which OpenShopPage relies on. While the popup
 * is open, a currency change updates the amounts and redraws the active page.
 */
#include "game/collection/shop/ShopPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/TemplateHolders.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/shop/ShopProductItemBase.h"
#include "game/collection/shop/SpriteProvider.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/economy/CashierModel.h"
#include "model/shop/ShopCommands.h"

namespace Velmora {
namespace {

using namespace Model;

// Kept per host and not in the popup, so that the static Sprites() can reach it.
struct ShopPictures {
    Shared<SpriteProvider> Provider;
};

// The id is a pointer to a string member, so one function serves products and pages alike. Ids a
// and b become a;b.
template <class Item>
std::string JoinIds(const List<Shared<Item>>& items, auto id) {
    return Strings::Join(items.Select([&](const Shared<Item>& item) -> std::string { return (*item).*id; }), ";");
}

}  // namespace

// A fragment may match anywhere in the id and case is ignored: the fragment event matches the id
// Shop_Event_1.
bool IsInList(const std::string& id, const List<std::string>& fragments) {
    return fragments.Any(
        [&](const std::string& f) { return Strings::Contains(Strings::ToLower(id), Strings::ToLower(f)); });
}

DESCRIBE(ShopPageButton) {
    type.Base<Component>().REQUIRED_FIELDS(Button, _label, _activeBackground);
}

void ShopPageButton::SetTitle(std::string title) {
    _label->SetText(std::move(title));
}

void ShopPageButton::SetFocus(bool focused) {
    _label->SetColor(
        ColorHolder::Instance()->GetColorByName(focused ? "ShopPageButtonText_Active" : "ShopPageButtonText_Inactive"));
    _activeBackground->SetActive(focused);
}

DESCRIBE(ShopPageBase) {
    type.Base<Component>();
}

// Tiles are appended to the list, so this is meant to run once per page. Each template needs a
// ShopProductItemBase, since its tile is initialized straight away.
void ShopPageBase::Init(const ShopPageDefinitionV2& definition, const Shared<ShopModel>& shopModel) {
    for (const Shared<ShopProductDefinitionV2>& product : definition.ShopProducts) {
        const auto tile = Instantiate(ShopAssetHolder::Instance()->GetTemplateByName(product->TemplateId), &Owner());
        tile->SetName(product->ShopProductDefinitionId);
        _shopProducts.Add(tile->GetComponent<ShopProductItemBase>());
        _shopProducts.back()->Init(product, shopModel->GetItemById(product->ShopProductDefinitionId), shopModel);
    }
}

void ShopPageBase::SetActive(bool active) {
    Owner().SetActive(active);
    // A hidden page is not redrawn when the wallet changes, so it has to catch up when it is
    // shown.
    if (active) Redraw();
}

void ShopPageBase::Redraw() {
    for (const Handle<ShopProductItemBase>& tile : _shopProducts) tile->UpdateVisualization();
}

DESCRIBE(ShopPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_shopPageButtonsRoot, _shopItemsRoot, _pageTemplate, _loadingSprite, _errorSprite, _cashAmount,
                         _goldAmount, _energyAmount)
        .FIELDS(_excludeIds)
        .HANDLERS(OnButtonCloseClick);
}

// Valid only after Init has created the provider, because the pointer is dereferenced without a
// test.
SpriteProvider& ShopPopup::Sprites() {
    return *Engine::PerHost<ShopPictures>().Provider;
}

void ShopPopup::Init(const ShopConfigV2& config) {
    if (IsKillswitched(GameFeature::Shop)) {
        // The notice is shown from the callback of the closing popup. Init ends here, with neither
        // pictures nor pages set up.
        Popups().Close<ShopPopup>(
            [](ShopPopup&) { KillswitchManager::DisplayKillswitchNotification(GameFeature::Shop); });
        return;
    }
    // Created before the pages, so that Sprites() works by the time their tiles are set up.
    Engine::PerHost<ShopPictures>().Provider = New<SpriteProvider>("shop", _errorSprite, _loadingSprite);

    const auto isShown = [&](const auto& page) { return !IsInList(page->ShopPageDefinitionId, _excludeIds); };
    // The pages are copied into the callback, because the model may arrive after Init has returned
    // and config is only a reference.
    const auto onShopLoaded = [this, pages = config.ShopPages.Where(isShown)](const Shared<ShopModel>& shopModel) {
        // Refreshing comes before building, so that the tiles are made after the command has been
        // executed on the model.
        Game().Execute<RefreshShopCommand>(shopModel);
        UpdateShopPages(pages, shopModel);
        // The first page is opened by code and not by a click, so its analytics are sent by hand.
        // If all pages are excluded there is no button to send them.
        if (!_shopPageButtons.empty()) _shopPageButtons.front()->Button->SendButtonAnalytics();
    };
    Game().SubscribeToModelLoading(Game().VelmoraModel->ShopModelDynamic, Bind(this, onShopLoaded));
}

void ShopPopup::UpdateShopPages(const Pages& pages, const Shared<ShopModel>& shopModel) {
    _shopItemsRoot->DestroyChildren();
    _shopPageButtonsRoot->DestroyChildren();
    // The handles go together with the objects they refer to. Left in place, they would shift the
    // indices of the new pages and buttons.
    _shopPages.clear();
    _shopPageButtons.clear();

    for (int i = 0; i < pages.Count(); ++i) {
        AddPageButton(pages, i);
        // Button and page are added in the same round, which keeps index i the same in both lists.
        _shopPages.Add(Instantiate(_pageTemplate, _shopItemsRoot.Get()));
        _shopPages.back()->Init(*pages[i], shopModel);
    }
    OpenShopPage(0);
}

void ShopPopup::AddPageButton(const Pages& pages, int index) {
    const ShopPageDefinitionV2& page = *pages[index];
    const auto tab =
        Instantiate(ShopAssetHolder::Instance()->GetTemplateByName("Page_Button"), _shopPageButtonsRoot.Get())
            ->GetComponent<ShopPageButton>();
    tab->Owner().SetName(page.ShopPageDefinitionId);
    tab->SetTitle(Texts().GetShopPageTitle(page.ShopPageDefinitionId));
    // The index is captured by value, so each button keeps opening its own page.
    tab->Button->Clicked.Add(this, [this, index] { OpenShopPage(index); });
    // Product and template ids cover this page alone, while the page ids cover all the pages
    // shown, without the excluded ones.
    tab->Button->AdditionalFields = {
        {"PopupContents_Shop_PageId", page.ShopPageDefinitionId},
        {"PopupContents_Shop_ProductIds", JoinIds(page.ShopProducts, &ShopProductTerms::ShopProductDefinitionId)},
        {"PopupContents_Shop_TemplateIds", JoinIds(page.ShopProducts, &ShopProductTerms::TemplateId)},
        {"PopupContents_Shop_PageIds", JoinIds(pages, &ShopPageDefinitionV2::ShopPageDefinitionId)},
    };
    _shopPageButtons.Add(tab);
}

// Exactly one page is active for a valid index. With no pages the loop does nothing, so the call
// for page 0 after building is harmless.
void ShopPopup::OpenShopPage(int index) {
    for (int i = 0; i < _shopPages.Count(); ++i) {
        _shopPageButtons[i]->SetFocus(i == index);
        _shopPages[i]->SetActive(i == index);
    }
}

void ShopPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // AddUnique keeps a repeated opening from subscribing twice. OnClose undoes this and the
    // disabling of the camera.
    Game().VelmoraModel->Cashier->OnCurrencyChange.AddUnique(this, &ShopPopup::OnCurrencyChange);
    MainCamera::Instance()->Disable();
    // The event reports only later changes, so the amounts are filled in once here.
    for (const CurrencyType type : {CurrencyType::Cash, CurrencyType::Gas, CurrencyType::Diamonds})
        UpdateCurrencies(type);
}

void ShopPopup::OnClose() {
    // Camera and model are both tested, since either may already be gone when the popup closes.
    if (const auto camera = MainCamera::Instance()) camera->Enable();
    if (const auto root = Game().VelmoraModel)
        root->Cashier->OnCurrencyChange.Remove(this, &ShopPopup::OnCurrencyChange);
    AnimatedPopup::OnClose();
}

void ShopPopup::OnCurrencyChange(int32_t, CurrencyType type) {
    UpdateCurrencies(type);
    // What the player can pay for has changed with the wallet.
    for (const Handle<ShopPageBase>& page : _shopPages) {
        // Pages that are not active are skipped here and redrawn by SetActive when they are
        // opened.
        if (page->Owner().IsActiveSelf()) page->Redraw();
    }
}

void ShopPopup::UpdateCurrencies(CurrencyType type) {
    const CashierModel& cashier = *Game().VelmoraModel->Cashier;
    // The amount is asked for at the pipeline's current time, as the cashier takes the time into
    // account.
    const std::string amount = ToText(cashier.GetCurrencyAmount(type, Game().Pipeline->Time()));
    if (type == CurrencyType::Cash) _cashAmount->SetText(amount);
    // Mind the names: the gold label shows Diamonds, and the energy label shows Gas with its
    // maximum, such as 12/50.
    if (type == CurrencyType::Diamonds) _goldAmount->SetText(amount);
    if (type == CurrencyType::Gas) _energyAmount->SetText(Format("{0}/{1}", amount, cashier.GetCurrencyMax(type)));
}

void ShopPopup::OnButtonCloseClick() {
    Close();
    // The street HUD is opened by this button's handler and not by OnClose, so closing the popup
    // in another way does not bring it up from here.
    OpenOnTop<StreetHUD>();
}

}  // namespace Velmora
