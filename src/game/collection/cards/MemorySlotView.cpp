/*
 * Labels a button with the name of the memory in a character's slot, or with the slot's own name
 * when it is free, and passes that memory on when pressed.
 */
#include "game/collection/cards/MemorySlotView.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"
#include "model/character/CharacterModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"

namespace Velmora {

DESCRIBE(MemorySlotView) {
    type.Base<Component>().REQUIRED_FIELDS(_slotText, _button);
}

void MemorySlotView::Init(const Model::CharacterModel& selectedCharacter, Model::MemorySlotType slot,
                          Action<Shared<Model::MemoryModel>> callback) {
    const Shared<Model::MemoryModel> memory = selectedCharacter.MemoryContainer->GetMemoryInSlot(slot);
    _slotText->SetText(memory ? Texts().GetMemoryName(memory->Id) : EnumName(slot));
    _button->Clicked.RemoveAll(this);
    // The memory is captured here, so after the slot's content changes `Init` must run again for a
    // press to pass the new one.
    _button->Clicked.Add(this, [memory, callback = std::move(callback)] { callback(memory); });
}

}  // namespace Velmora
