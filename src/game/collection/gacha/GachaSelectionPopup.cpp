/*
 * Lists the gacha products of the shop configuration as tiles and runs the reveal of a pull. Init
 * collects the products and draws them once the shop model is loaded. Reveal starts a routine that
 * hides the menu, redraws the tiles and sorts the pull into a Haul. It then steps through the
 * reveal popup, suspending at each step until the player closes it. Only after the last step are
 * the reward entries consumed and the menu brought back.
 */
#include "game/collection/gacha/GachaSelectionPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/TemplateHolders.h"
#include "game/collection/gacha/GachaProductItem.h"
#include "game/collection/gacha/GachaRevealPopup.h"
#include "game/collection/shop/ShopPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/player/AnalyticsCommands.h"
#include "model/shop/ShopCommands.h"
#include "model/shop/ShopModel.h"

namespace Velmora {
namespace {

using namespace Model;

/// A pull in the order of its reveal.
struct Haul {
    explicit Haul(const List<Shared<RewardEntry>>& entries) {
        for (const Shared<RewardEntry>& entry : entries) {
            for (const Shared<RewardItem>& item : *entry->RewardItems) {
                item->RewardType == ItemType::Character ? Add(item->CharacterItem) : Leftovers.Add(item);
            }
        }
    }

    void Add(Shared<CharacterModel> character) {
        // The best so far is replaced only by a strictly higher rarity, so the first of equals
        // stays. With rarities 3, 5, 4 the 3 is swapped into the empty Best, leaving nothing to
        // add; the 5 then pushes the 3 into Others, and the 4 goes there directly. The reveal
        // order is 3, 4, 5.
        if (!Best || character->Progression->Rarity > Best->Progression->Rarity) std::swap(Best, character);
        if (character) Others.Add(character);
    }

    List<Shared<CharacterModel>> Others;
    Shared<CharacterModel> Best;
    List<Shared<RewardItem>> Leftovers;
};

}  // namespace

DESCRIBE(GachaSelectionPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_gachaProductsRoot, _animator)
        .FIELDS(_gachaPageName)
        .HANDLERS(OnButtonCloseClick);
}

void GachaSelectionPopup::Init(const ShopConfigV2& config, Handle<GachaRevealPopup> revealPopup) {
    _revealPopup = revealPopup;
    // Init may run again on the same popup, and products of the previous configuration must not be
    // listed twice.
    _products.clear();
    for (const Shared<ShopPageDefinitionV2>& page : config.ShopPages) {
        if (IsInList(page->ShopPageDefinitionId, {_gachaPageName})) _products.AddRange(page->ShopProducts);
    }

    Game().SubscribeToModelLoading(Game().VelmoraModel->ShopModelDynamic,
                                   Bind(this, [this](const Shared<ShopModel>& shop) {
                                       // The refresh comes before the list is drawn, so that the
                                       // tiles and their availability are read from the refreshed
                                       // shop.
                                       Game().Execute<RefreshShopCommand>(shop);
                                       _shopModel = shop;
                                       UpdateGachaList();
                                       Game().NotifyUIReady(this);
                                   }));
}

void GachaSelectionPopup::OnOpen() {
    PopupBase::OnOpen();
    _animator->SetBool("ShowMenu", true);
}

// Rebuilds the list from scratch. It needs _shopModel, so it must not run before the loading
// callback in Init has set it.
void GachaSelectionPopup::UpdateGachaList() {
    _gachaProductsRoot->DestroyChildren();
    List<std::string> available;
    for (const Shared<ShopProductDefinitionV2>& product : _products) {
        const Shared<ShopItemModel> item = _shopModel->GetItemById(product->ShopProductDefinitionId);
        InstantiateGachaProduct(product, item);
        // A product for which the shop has no item is still passed on to get a tile, but it counts
        // as not available and stays out of the analytics list.
        const ItemAvailability availability =
            item ? item->CanPurchase(Game().Pipeline->Time(), *product, *Game().VelmoraModel->Cashier)
                 : ItemAvailability::NotInCurrentKep;
        if (availability == ItemAvailability::CanPurchase) available.Add(product->ShopProductDefinitionId);
    }
    Game().Execute<CustomAnalyticsCommand>("PopupContents_Gacha_AvailableGachas", Strings::Join(available, ";"));
}

void GachaSelectionPopup::InstantiateGachaProduct(const Shared<ShopProductDefinitionV2>& product,
                                                  const Shared<ShopItemModel>& item) {
    const auto original = GachaAssetHolder::Instance()->GetTemplateByName(product->TemplateId);
    // Tested on the template, before anything is created, so that no object without a tile ends up
    // under the root. Inactive children are searched as well.
    if (!original->GetComponentInChildren<GachaProductItemBase>(Engine::Inactive::Include)) return;

    const auto object = Instantiate(original, _gachaProductsRoot.Get());
    object->SetName(product->ShopProductDefinitionId);
    const auto tile = object->GetComponentInChildren<GachaProductItemBase>(Engine::Inactive::Include);
    tile->SetParent(object);
    tile->Init(product, item, _shopModel);
}

void GachaSelectionPopup::Reveal(List<Shared<RewardEntry>> entries) {
    StartRoutine(ResolveRewards(std::move(entries)));
}

// Takes the entries by value, because the routine outlives the call to Reveal and needs them after
// its waits.
Engine::Routine GachaSelectionPopup::ResolveRewards(List<Shared<RewardEntry>> entries) {
    _animator->SetBool("ShowMenu", false);
    UpdateGachaList();
    co_await ShowRewards(entries);

    // ShowRewards leaves its last reveal standing, so it is ended here, before the menu returns.
    _revealPopup->ResetScreen();
    // Consumed after all reveals are closed: if the routine ends earlier, the entries have not
    // been consumed here.
    for (const Shared<RewardEntry>& entry : entries) Game().ConsumeReward(entry->Id);
    _animator->SetBool("ShowMenu", true);
    co_await Engine::EndOfFrame();
    Game().CheckAndDisplayFTUE();
}

Engine::Routine GachaSelectionPopup::ShowRewards(List<Shared<RewardEntry>> entries) {
    const Haul haul(entries);
    for (const Shared<CharacterModel>& character : haul.Others) {
        // Ends the previous reveal and clears its name flag, so that the next character does not
        // start with the name already shown.
        _revealPopup->ResetScreen();
        _revealPopup->Init(character, {}, false, false);
        co_await ReturnToSelection();
    }
    // Best is empty only if the pull held no character. Others is then empty too, so no reveal has
    // to be ended before the items are shown alone.
    if (haul.Best) {
        _revealPopup->ResetScreen();
        _revealPopup->Init(haul.Best, haul.Leftovers, false, false);
    } else {
        _revealPopup->Init(haul.Leftovers, true);
    }
    co_await ReturnToSelection();
}

// Installs a new callback for each step and returns the wait for it. CloseClicked uses a callback
// up when it fires, so one installation serves one closing.
Engine::Wait GachaSelectionPopup::ReturnToSelection() const {
    const Signal closed;
    _revealPopup->ReturnToMenu = closed;
    return closed.Called();
}

// The reveal popup is the stage behind this one and has to go with it.
void GachaSelectionPopup::OnButtonCloseClick() {
    _gachaProductsRoot->DestroyChildren();
    Popups().Close<GachaSelectionPopup>();
    Popups().Close<GachaRevealPopup>();
}

}  // namespace Velmora
