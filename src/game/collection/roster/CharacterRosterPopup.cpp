/*
 * Runs the roster screen: it waits for the player's models, sorts the characters, makes a card for
 * each and opens the first tab. The state shared by the methods is the selected character, its
 * card and the open tab. Choosing a card or a tab changes this state and leads to
 * UpdateTabVisualization, which hands the character to the open tab's view. A view reports a
 * change through CharacterImproved, and the card and the tab are then shown anew. What OnOpen does
 * to the main camera and the currency event, OnClose undoes.
 */
#include "game/collection/roster/CharacterRosterPopup.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/collection/Funds.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/collection/roster/CharacterRotator.h"
#include "game/collection/roster/CharacterStand.h"
#include "game/collection/roster/tabs/RosterTab.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/KeptScenery.h"
#include "game/shell/camera/MainCamera.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/TransitionPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(CharacterRosterPopup::TabButton) {
    type.REQUIRED_FIELDS(View, Text, FrameHighlight, Noise, Icon, IconHighlight)
        .FIELDS(LockedContainer, UnlockedContainer)
        .FIELDS(TitleKey)
        .AnnotateMember(CheckedAs{"textKey"});
}

// The noise is the reverse of the two highlights, so each call leaves exactly one of the two looks
// on.
void CharacterRosterPopup::TabButton::SetState(bool state, Color textColor, Color iconColor) const {
    Text->SetColor(textColor);
    FrameHighlight->SetActive(state);
    Noise->SetActive(!state);
    Icon->SetColor(iconColor);
    IconHighlight->SetActive(state);
}

void CharacterRosterPopup::TabButton::SetLockedState(bool state) const {
    UXHelpers::SceneObjectSetActive(LockedContainer, state);
    UXHelpers::SceneObjectSetActive(UnlockedContainer, !state);
}

DESCRIBE(CharacterRosterPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_tabs, _loadingViewRoot, _emptyViewRoot, _characterViewRoot, _tabTitleText, _nameText)
        .REQUIRED_FIELDS(_characterIconTemplate, _rosterContainer, _stand, _characterRotator, _stageCamera)
        .FIELDS(_tabSelected, _tabNotSelected, _tabSelectedText, _tabNotSelectedText, _currencies)
        .HANDLERS(OpenTab, Close);
}

void CharacterRosterPopup::OnCreated() {
    PopupBase::OnCreated();
    // Subscribed here and not in OnOpen, as OnClose does not take these handlers off again.
    for (const TabButton& tab : _tabs) {
        tab.View->CharacterImproved.Add(this, &CharacterRosterPopup::OnCharacterImproved);
    }
}

void CharacterRosterPopup::OnOpen() {
    PopupBase::OnOpen();
    // Without this, the OpenTab that ends the loading could take its tab for the one still open
    // from last time, and return at once.
    _currentTab = Tab::None;
    _loadingViewRoot->SetActive(true);
    _characterViewRoot->SetActive(false);
    Game().VelmoraModel->Cashier->OnCurrencyChange.Add(this, &CharacterRosterPopup::OnCurrencyChange);
    if (const auto camera = MainCamera::Instance()) camera->Disable();
    StartRoutine(WaitForModels());
}

Routine CharacterRosterPopup::WaitForModels() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    co_await Game().WhenLoaded(root.CharacterInventoryDynamic, root.MemoryInventoryDynamic, root.XpItemInventoryDynamic,
                               root.EvolutionMaterialsDynamic);

    // This reorders the model's own list, not a copy. The cards are made in the same order, and
    // its first character is the one selected at the start.
    std::ranges::sort(root.CharacterInventoryDynamic->Inventory,
                      [](const auto& first, const auto& second) { return first->CompareTo(*second) < 0; });
    // The cards come before the tab. While the current tab is None, selecting the first character
    // sets the name and the figure but reaches no view; OpenTab then shows the view once, with a
    // character already chosen.
    UpdateRosterVisualisation();
    const bool inTutorial = !FTUEManager::Instance()->IsFTUEComplete();
    for (const TabButton& tab : _tabs) {
        if (tab.LockedContainer || tab.UnlockedContainer) tab.SetLockedState(inTutorial);
    }
    OpenTab(int(Tab::MainStats));
    _loadingViewRoot->SetActive(false);
    Game().NotifyUIReady(this);
}

// Only the figure moves on the stage, so it is drawn over what the camera kept of the set.
void CharacterRosterPopup::OnLateUpdate() {
    KeepStillSceneryUnder<CharacterRosterPopup>(_stageCamera.Get());
}

void CharacterRosterPopup::Close() {
    // The closing waits for the outro's callback. The popup may have left the open state by then,
    // so the state is tested at that moment and not at the press.
    TransitionPopup::Outro<CharacterRosterPopup>(Bind(this, [this] {
        if (State == PopupState::Open) Popups().Close(this);
    }));
}

void CharacterRosterPopup::OnClose() {
    if (const auto camera = MainCamera::Instance()) camera->Enable();
    if (const auto root = Game().VelmoraModel) root->Cashier->OnCurrencyChange.RemoveAll(this);
    ClearCards();
    PopupBase::OnClose();
}

// Selecting the first character also brings the open tab up to date, so a caller that has changed
// the inventory needs no further call for that.
void CharacterRosterPopup::UpdateRosterVisualisation() {
    ClearCards();
    const auto& characters = Game().VelmoraModel->CharacterInventoryDynamic->Inventory;
    _emptyViewRoot->SetActive(characters.empty());
    _characterViewRoot->SetActive(!characters.empty());
    for (const auto& character : characters) {
        const Handle<CharacterRosterItem> card = Instantiate(_characterIconTemplate, _rosterContainer.Get());
        card->Init(character, Bind(this, &CharacterRosterPopup::CharacterSelected));
        _characterRosterItems.Add(card);
    }
    // Card n belongs to character n, so the first character goes with card 0. An empty inventory
    // selects nothing and shows the empty view.
    if (!characters.empty()) CharacterSelected(characters[0]->RefId, *_characterRosterItems[0]);
}

// The figure on the stage stays until another is chosen.
void CharacterRosterPopup::ClearCards() {
    // The selection goes with the cards, so that CharacterSelected does not unmark a card of the
    // old set.
    DestroyAll(_characterRosterItems);
    _selectedCard = nullptr;
    _selectedCharacter = nullptr;
}

// The reference id finds the exact copy, as two copies of a character share their `Id`. The old
// card is unmarked before the new one is marked, so pressing the selected card again leaves it
// marked.
void CharacterRosterPopup::CharacterSelected(int64_t refId, CharacterRosterItem& item) {
    _selectedCharacter = Game().VelmoraModel->CharacterInventoryDynamic->GetItemByModelRef(refId);
    if (_selectedCard) _selectedCard->SetSelected(false);
    _selectedCard = &item;
    item.SetSelected(true);
    UpdateTabVisualization();
    // The rotation is reset only once the new figure stands, and not for a choice that a later one
    // has overtaken.
    _stand->Show(_selectedCharacter->Id, Bind(this, [this] { _characterRotator->ResetRotation(); }));
}

void CharacterRosterPopup::OpenTab(int newTab) {
    if (_currentTab == Tab(newTab)) return;
    // None is -1 and no index of the list, so the first opening leaves no view. Going from tab 0
    // to tab 2 calls Leave on view 0 while it is still active.
    if (_tabs.HasIndex(int(_currentTab))) _tabs[int(_currentTab)].View->Leave();
    _currentTab = Tab(newTab);
    for (int i = 0; i < _tabs.Count(); ++i) {
        const bool isOpen = i == newTab;
        _tabs[i].View->Owner().SetActive(isOpen);
        _tabs[i].SetState(isOpen, isOpen ? _tabSelected : _tabNotSelected,
                          isOpen ? _tabSelectedText : _tabNotSelectedText);
    }
    if (_tabs.HasIndex(newTab)) _tabTitleText->SetText(Texts().GetText(_tabs[newTab].TitleKey));
    // This comes last, as it reads the current tab and fills a view that the loop has just made
    // active.
    UpdateTabVisualization();
}

// The currencies do not depend on a character, so they are updated even when the roster is empty.
void CharacterRosterPopup::UpdateTabVisualization() {
    UpdateCurrencies();
    if (!_selectedCharacter) return;
    if (_tabs.HasIndex(int(_currentTab))) _tabs[int(_currentTab)].View->Show(_selectedCharacter);
    _nameText->SetText(Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(_selectedCharacter->Id)));
}

// The card is updated in place. The list is not sorted again, so the cards keep their order and
// the selection stays.
void CharacterRosterPopup::OnCharacterImproved() {
    _selectedCard->UpdateVisualization();
    UpdateTabVisualization();
}

// The amount and the currency passed in are not used: all the labels are read again.
void CharacterRosterPopup::OnCurrencyChange(int32_t, Model::CurrencyType) {
    UpdateCurrencies();
}

void CharacterRosterPopup::UpdateCurrencies() {
    // The key is the name of an enum value, parsed at each update. A currency called "Coins" of
    // which 250 are owned reads "Coins 250".
    for (const auto& [currency, label] : _currencies) {
        const auto type = ParseEnum<Model::CurrencyType>(currency);
        label->SetText(Texts().GetCurrencyName(type) + " " + ToText(Funds::Owned(type)));
    }
}

}  // namespace Velmora
