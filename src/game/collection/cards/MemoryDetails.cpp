/*
 * Shows one memory's name, effects, level, rarity and tag, and offers actions on it. `Init` stores
 * the memory, its carrier and two callbacks, which the button handlers use later, so it must run
 * before a press. Assigning and removing are left to the callbacks, while strengthening opens a
 * popup and hides this panel.
 */
#include "game/collection/cards/MemoryDetails.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/memories/MemoryEditingPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/MemoryTables.h"

namespace Velmora {

DESCRIBE(MemoryDetails) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_memoryName, _memoryPieces, _rarity, _memoryLevel, _effects, _tagNameAndBonus, _assignButton,
                         _removeButton)
        .HANDLERS(OnStrengthenPressed, OnAssignPressed, OnRemovePressed, OnClosePressed);
}

void MemoryDetails::Init(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> character,
                         Action<> onAssignMemory, Action<> onRemoveMemory) {
    _memory = std::move(memory);
    _character = std::move(character);
    _onAssignMemory = std::move(onAssignMemory);
    _onRemoveMemory = std::move(onRemoveMemory);

    const auto row = Game().Content().Table<Model::MemoriesList>().Get(_memory->Id);
    _memoryName->SetText(Texts().GetMemoryName(_memory->Id));
    _effects->SetText(std::string(Strings::Trim(UXHelpers::GetMemoryDescription(*_memory, false))));
    // Exactly the piece whose index equals the slot is active: slot 1 of three pieces shows the
    // second and hides the others.
    for (int i = 0; i < _memoryPieces.Count(); ++i) _memoryPieces[i]->SetActive(i == int(_memory->Slot));
    _rarity->SetRarity(_memory->Rarity);
    _memoryLevel->SetText(Texts().GetText("LOC_UI_LEVEL_X", _memory->Level));
    _tagNameAndBonus->SetText(Texts().GetMemoryTagName(row->TagId));
    // The carrier alone decides, so one of the two buttons is always hidden.
    _assignButton->SetActive(!_character);
    _removeButton->SetActive(bool(_character));
}

void MemoryDetails::OnStrengthenPressed() {
    // The memory and the character are captured by value, so the popup's setup does not depend on
    // this panel's fields.
    OpenOnTop<MemoryEditingPopup>(
        [memory = _memory, character = _character](MemoryEditingPopup& popup) { popup.Init(memory, character); });
    OnClosePressed();
}

void MemoryDetails::OnAssignPressed() {
    // The copy keeps the running callback alive even if it calls `Init` here and so replaces the
    // member.
    if (const Action<> callback = _onAssignMemory) callback();
}

void MemoryDetails::OnRemovePressed() {
    if (const Action<> callback = _onRemoveMemory) callback();
}

}  // namespace Velmora
