/*
 * Lets the player pick experience items and spend them on the selected character. A click on a
 * tile moves it between the inventory and the selection, after which ShowCost recomputes the price
 * and asks the upgrade command whether it would be refused. UpgradeCharacter asks again, executes
 * the command, raises CharacterImproved and reports what was gained. The list _selectedXpItems is
 * the state that all these steps share.
 */
#include "game/collection/roster/tabs/RosterUpgradeTab.h"

#include "core/types/Describe.h"
#include "core/types/Enums.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/Funds.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Prompts.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/XpItemModel.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

using namespace Engine;

namespace {
constexpr int c_maxSelectedItems = 5;
// This is used for texts only: the command gets the cashier and is not told a currency.
constexpr auto c_currency = Model::CurrencyType::Cash;
}  // namespace

DESCRIBE(RosterUpgradeTab) {
    type.Base<RosterTab>()
        .REQUIRED_FIELDS(_xpItemTemplate, _xpInventoryContainer, _selectedXpItemsContainer)
        .REQUIRED_FIELDS(_upgradeCostCaption, _upgradeCostText, _upgradeCostIcon, _upgradeButton)
        .FIELDS(_canAffordText, _cantAffordText)
        .HANDLERS(UpgradeCharacter);
}

void RosterUpgradeTab::Refresh() {
    // Picked tiles sit in another container than the rest, so they are destroyed through the list
    // and not as children of one parent. The selection refers to the same tiles and has to be
    // emptied with them.
    DestroyAll(_xpItems);
    _selectedXpItems.clear();
    for (const auto& item : Game().VelmoraModel->XpItemInventoryDynamic->Inventory) {
        _xpItems.Add(Instantiate(_xpItemTemplate, _xpInventoryContainer.Get()));
        _xpItems.back()->Init(item, Bind(this, &RosterUpgradeTab::InventoryXpItemSelected));
    }
    ShowCost();
}

void RosterUpgradeTab::InventoryXpItemSelected(Tile& item) {
    // Room matters only for adding. A picked tile can be put back even when five are selected or
    // the maximum level is reached.
    const bool hasRoom = _selectedXpItems.Count() < c_maxSelectedItems && !ReachesMaxLevel();
    if (item.Selected) {
        _selectedXpItems.Remove(Handle<Tile>(&item));
    } else if (hasRoom) {
        _selectedXpItems.Add(&item);
    } else {
        // The click is ignored, and tile, selection and cost stay as they were.
        return;
    }
    item.Selected = !item.Selected;
    item.Owner().SetParent((item.Selected ? _selectedXpItemsContainer : _xpInventoryContainer).Get(), Keep::Local);

    ShowCost();
    // ShowCost has just set whether the button can be used, so it must run before this test.
    if (_upgradeButton->Interactable()) StartRoutine(WaitForAFrameAndCheckForFTUE());
}

bool RosterUpgradeTab::ReachesMaxLevel() const {
    const Model::IContentManager& content = Game().Content();
    const auto items = _selectedXpItems.Select([](const Handle<Tile>& item) { return item->XpItemModel; });
    // With 250 points left to the maximum, items worth 200 leave room for one more, and items
    // worth 300 do not. The last item may thus overshoot.
    return Model::CharacterModel::XpFrom(items, _character->GetAlignment(content), content) >=
           _character->Progression->XpToMaxLevel(content);
}

int32_t RosterUpgradeTab::UpgradeCost() const {
    int32_t cost = 0;
    for (const auto& item : _selectedXpItems) {
        // The price belongs to the kind of item, so two items with the same Id are each charged.
        cost += Game().Content().Table<Model::XpItemsList>().Get(item->XpItemModel->Id)->UpgradeCost;
    }
    return cost;
}

std::optional<Lumo::Sdk::Refusal> RosterUpgradeTab::Refusal() const {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The arguments are the same as those executed in UpgradeCharacter. Keep the two alike, or the
    // button would answer for a different upgrade than the one carried out.
    return Game().Check<Model::UpgradeCharacterCommand>(
        _selectedXpItems.Select([](const Handle<Tile>& item) { return item->XpItemModel->RefId; }), _character,
        root.XpItemInventoryDynamic, root.Cashier);
}

void RosterUpgradeTab::ShowCost() {
    const int32_t cost = UpgradeCost();
    const auto refusal = Refusal();
    // Only a lack of currency changes the colour of the cost. Any other refusal disables the
    // button but leaves the colour for an affordable price.
    const bool canAfford = !refusal || refusal->TextKey != Model::NotEnoughCurrency;
    const bool isAtMaxLevel = _character->Progression->IsAtMaxLevel(Game().Content());
    _upgradeCostText->SetText(isAtMaxLevel ? Texts().GetText("LOC_MAX_LEVEL")
                                           : Format("{0} {1}", Texts().GetCurrencyName(c_currency), cost));
    _upgradeCostCaption->SetActive(!isAtMaxLevel);
    _upgradeCostIcon->SetActive(!isAtMaxLevel);
    _upgradeCostText->SetColor(canAfford ? _canAffordText : _cantAffordText);
    _upgradeButton->SetInteractable(!refusal);
}

Routine RosterUpgradeTab::WaitForAFrameAndCheckForFTUE() {
    // By the end of the frame the click that started this routine has been handled, and the tile
    // is in its new place.
    co_await EndOfFrame();
    Game().CheckAndDisplayFTUE();
}

void RosterUpgradeTab::UpgradeCharacter() {
    if (_selectedXpItems.empty()) return;
    if (const auto refusal = Refusal()) {
        // Lack of currency gets its own message with the price and what the player owns; other
        // refusals are shown as the command words them.
        if (refusal->TextKey != Model::NotEnoughCurrency) return Prompts::Refuse(*refusal);
        return Prompts::Notify(
            Texts().GetText("LOC_FAILED"),
            Texts().GetText("LOC_NOT_ENOUGH_CURRENCY", EnumName(c_currency), UpgradeCost(), Funds::Owned(c_currency)));
    }

    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const Model::CharacterProgressionModel& progression = *_character->Progression;
    // Read before the command runs, since progression refers to the live model. Going from level 4
    // to 6 then yields a gain of 2.
    const int32_t levelBefore = progression.Level;
    Game().Execute<Model::UpgradeCharacterCommand>(
        _selectedXpItems.Select([](const Handle<Tile>& item) { return item->XpItemModel->RefId; }), _character,
        root.XpItemInventoryDynamic, root.Cashier);
    // The roster shows the tab anew in response, which empties the selection. Nothing below may
    // rely on the selected items.
    CharacterImproved.Raise();

    // At the top there is no next level for what is left over to count towards.
    const int32_t gained = progression.Level - levelBefore;
    Prompts::Notify(Texts().GetText("LOC_CHARACTER_UPGRADED"),
                    progression.IsAtMaxLevel(Game().Content())
                        ? Texts().GetText("LOC_LEVELS_AWARDED_TO_MAX_LEVEL", gained)
                        : Texts().GetText("LOC_LEVELS_AND_XP_AWARDED", gained, progression.CurrentLevelXP));
}

}  // namespace Velmora
