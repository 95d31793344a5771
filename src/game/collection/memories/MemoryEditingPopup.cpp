/*
 * Shows one memory and lets the player upgrade it or take it off its character. Init is the single
 * way to refresh the whole screen: it redraws every part from _memory and unlocks the buttons. An
 * upgrade is checked first and then runs as a routine, which executes the command at once, delays
 * the news of its outcome and ends by calling Init again. Removal is left to MemoryRemoval, which
 * calls back to close the popup.
 */
#include "game/collection/memories/MemoryEditingPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/Funds.h"
#include "game/collection/cards/MemoryPolaroid.h"
#include "game/collection/memories/MemoryRemoval.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Prompts.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

using namespace Engine;

namespace {

// The three dots take 3 * 0.5 = 1.5 seconds and the result stays for 2 more, so the close button
// is locked for about 3.5 seconds per upgrade.
constexpr int c_suspenseDots = 3;
constexpr float c_secondsPerDot = 0.5f;
constexpr float c_resultSeconds = 2;

/// Empty at the last level.
Shared<Model::MemoryUpgrade> UpgradeOf(const Model::MemoryModel& memory) {
    // A row describes the step up from the memory's present level, so both rarity and level have
    // to match.
    return Game().Content().Table<Model::MemoryUpgradeList>().Find(
        [&](const auto& row) { return row->Rarity == memory.Rarity && row->Level == memory.Level; });
}

}  // namespace

DESCRIBE(MemoryEditingPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_polaroid, _memoryNameText, _memoryTagText, _memoryStoryText, _memoryEffectText)
        .REQUIRED_FIELDS(_memoryUpgradedEffectText, _canUpgradeRoots, _currencyAmountText, _upgradeCostText)
        .REQUIRED_FIELDS(_upgradeButton, _upgradeButtonText, _upgradeButtonTextSuccessful, _upgradeButtonTextFailed)
        .REQUIRED_FIELDS(_memoryRarity, _memoryLevelText, _removeButton, _closeButton)
        .HANDLERS(OnUpgradeButtonClicked, OnRemoveClicked, OnCloseClicked);
}

void MemoryEditingPopup::Init(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> characterWithMemory) {
    if (!memory) throw Exception("Cannot Init MemoryEditingPopup for null memory");
    _memory = std::move(memory);
    _characterWithMemory = std::move(characterWithMemory);
    // UpgradeMemory ends in Init, so this line is also what allows the next upgrade.
    _upgrading = false;

    ShowCash();
    ShowMemory();
    ShowUpgrade();
    _closeButton->SetInteractable(true);
    _removeButton->Owner().SetActive(bool(_characterWithMemory));
    // The test for a character comes first, so Refusal is not asked about a memory that nobody
    // carries. The button is visible but disabled if the removal would be refused right now.
    _removeButton->SetInteractable(_characterWithMemory && !MemoryRemoval::Refusal(_memory, _characterWithMemory));
}

void MemoryEditingPopup::ShowMemory() {
    _polaroid->Init(_memory, _characterWithMemory);
    _memoryRarity->SetRarity(_memory->Rarity);
    _memoryNameText->SetText(Texts().GetMemoryName(_memory->Id));
    _memoryTagText->SetText(
        Texts().GetMemoryTagName(Game().Content().Table<Model::MemoriesList>().Get(_memory->Id)->TagId));
    _memoryStoryText->SetText(Texts().GetMemoryStory(_memory->Id, _memory->Rarity));
    // Level 1 has no label; level 3 shows "+3".
    _memoryLevelText->Owner().SetActive(_memory->Level > 1);
    if (_memory->Level > 1) _memoryLevelText->SetText("+" + ToText(_memory->Level));
    _memoryEffectText->SetText(UXHelpers::GetMemoryDescription(*_memory, false));
}

// Without an upgrade row the memory is at its last level: the upgrade parts are hidden, the texts
// are emptied and the button is disabled with the full-level text.
void MemoryEditingPopup::ShowUpgrade() {
    const auto upgrade = UpgradeOf(*_memory);
    for (const auto& part : _canUpgradeRoots) part->SetActive(bool(upgrade));
    _memoryUpgradedEffectText->SetText(upgrade ? UXHelpers::GetMemoryDescription(*_memory, true) : "");
    _upgradeCostText->SetText(upgrade ? ToText(upgrade->Cost) : "");
    _upgradeButton->SetInteractable(bool(upgrade));
    _upgradeButtonText->SetText(Texts().GetText(upgrade ? "LOC_MEMORY_UPGRADE" : "LOC_MEMORY_AT_FULL_LEVEL"));
    ShowOnlyLabel(_upgradeButtonText);
}

void MemoryEditingPopup::ShowCash() {
    _currencyAmountText->SetText(ToText(Funds::Owned(Model::CurrencyType::Cash)));
}

// Compares handles, so the argument has to be one of the three labels; with another one all three
// would be hidden.
void MemoryEditingPopup::ShowOnlyLabel(const Handle<Label>& shown) {
    for (const auto& label : {_upgradeButtonText, _upgradeButtonTextSuccessful, _upgradeButtonTextFailed}) {
        label->Owner().SetActive(label == shown);
    }
}

void MemoryEditingPopup::OnUpgradeButtonClicked() {
    // The upgrade button itself stays interactable during the routine, so this flag is what stops
    // a second click from starting another upgrade.
    if (_upgrading) return;
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const auto refusal = Game().Check<Model::UpgradeMemoryCommand>(
        _memory, root.Cashier, root.CharacterInventoryDynamic, root.MemoryInventoryDynamic);
    // A refused upgrade ends here with a prompt, before any button is locked or any dot is shown.
    if (refusal) return Prompts::Refuse(*refusal);
    StartRoutine(UpgradeMemory());
}

Routine MemoryEditingPopup::UpgradeMemory() {
    _upgrading = true;
    _removeButton->SetInteractable(false);
    _closeButton->SetInteractable(false);

    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // Has to be read before the command, which changes the level of this same object.
    const int32_t levelBefore = _memory->Level;
    Game().Execute<Model::UpgradeMemoryCommand>(_memory, root.Cashier, root.CharacterInventoryDynamic,
                                                root.MemoryInventoryDynamic);
    // The command has already run, so the new balance shows at once, while the outcome is held
    // back until the dots are through.
    ShowCash();

    _upgradeButtonText->SetText("");
    for (int dot = 0; dot < c_suspenseDots; ++dot) {
        // Appends to the label's own text, which is why it was emptied first: ". ", then ". . ",
        // then ". . . ".
        _upgradeButtonText->SetText(_upgradeButtonText->Text() + ". ");
        co_await Seconds(c_secondsPerDot);
    }

    // The outcome is read from the level alone: from 2 to 3 is a success, and 2 staying 2 is a
    // failure.
    const bool succeeded = _memory->Level == levelBefore + 1;
    ShowOnlyLabel(succeeded ? _upgradeButtonTextSuccessful : _upgradeButtonTextFailed);
    co_await Seconds(c_resultSeconds);
    // Redraws level, effect and next cost, and unlocks the buttons for success and failure alike.
    Init(_memory, _characterWithMemory);
}

void MemoryEditingPopup::OnRemoveClicked() {
    // The close handler doubles as the callback after removal, so the roster's tab is refreshed in
    // that case too.
    MemoryRemoval::Offer(_memory, _characterWithMemory, MemoryRemoval::Question::PriceAlone,
                         Bind(this, &MemoryEditingPopup::OnCloseClicked));
}

void MemoryEditingPopup::OnCloseClicked() {
    // The roster may not be in the cache, in which case there is nothing to refresh.
    if (const auto roster = Popups().GetFromCache<CharacterRosterPopup>()) roster->UpdateTabVisualization();
    Close();
}

}  // namespace Velmora
