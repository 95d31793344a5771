/*
 * Draws a card in one of two states, a free slot or a memory, by switching between root objects.
 * The slot type links both: it selects the decorations, the tint of a free card and part of the
 * reported id. A filled card takes its type from the memory, while a free one keeps the type it
 * already has.
 */
#include "game/collection/cards/MemoryPolaroid.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/MemoryTables.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(MemoryPolaroid) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_button, _emptyRoot, _hasMemoryRoot, _rarityRoot, _slotColors, _emptyImageToTint)
        .REQUIRED_FIELDS(_hasMemorySlotPieces, _noMemorySlotPieces, _tag, _memoryLevelText, _memoryNameText, _rarity)
        .FIELDS(_slotType);
}

void MemoryPolaroid::Init(const Shared<Model::MemoryModel>& memoryModel,
                          const Shared<Model::CharacterModel>& inCharacter,
                          Action<Model::MemorySlotType> emptyMemoryPressed, MemoryHandler memoryPressed) {
    // Dropped in both states, so a reused card does not also call its earlier handler.
    _button->Clicked.RemoveAll(this);
    if (!memoryModel) {
        _rarityRoot->SetActive(false);
        _hasMemoryRoot->SetActive(false);
        _emptyRoot->SetActive(true);
        // The id and the tint are taken from the slot type now, so on a free card `SetSlotType`
        // belongs before `Init`.
        _button->AnalyticsId = Format("{0}_{1}", Owner().Name(), _slotType);
        if (emptyMemoryPressed) _button->Clicked.Add(this, [=, this] { emptyMemoryPressed(_slotType); });
        _emptyImageToTint->SetColor(_slotColors[int(_slotType)]);
        _tag->SetEnabled(false);
        return;
    }
    // Comes before the id below, which may contain the slot type.
    SetSlotType(memoryModel->Slot);
    _emptyRoot->SetActive(false);
    _hasMemoryRoot->SetActive(true);
    _rarityRoot->SetActive(true);
    ShowMemory(*memoryModel);
    // A carried memory is reported by its slot and a loose one by its reference id: on an object
    // named "Card", slot 2 gives "Card_2" and reference id 57 gives "Card_57".
    _button->AnalyticsId = Format("{0}_{1}", Owner().Name(), inCharacter ? int64_t(_slotType) : memoryModel->RefId);
    if (memoryPressed) _button->Clicked.Add(this, [=] { memoryPressed(memoryModel, inCharacter); });
}

void MemoryPolaroid::SetSlotType(Model::MemorySlotType slotType) {
    // Both lists must have an entry, otherwise one of the two states would lack its decoration.
    if (!_hasMemorySlotPieces.HasIndex(int(slotType)) || !_noMemorySlotPieces.HasIndex(int(slotType))) return;
    // Hiding comes before showing, so setting the same type again leaves its pieces visible.
    ShowSlotPieces(_slotType, false);
    ShowSlotPieces(slotType, true);
    _slotType = slotType;
}

void MemoryPolaroid::ShowSlotPieces(Model::MemorySlotType slotType, bool shown) const {
    for (const auto* pieces : {&_hasMemorySlotPieces, &_noMemorySlotPieces}) {
        if (pieces->HasIndex(int(slotType))) (*pieces)[int(slotType)]->SetActive(shown);
    }
}

void MemoryPolaroid::ShowMemory(const Model::MemoryModel& memory) {
    _rarity->SetRarity(memory.Rarity);
    _memoryLevelText->SetText(Format("+{0}", memory.Level));
    // Level 1 or lower hides the text, so the first one seen is "+2".
    _memoryLevelText->Owner().SetActive(memory.Level > 1);
    MemoryTagIconHolder::AsyncSetIcon(_tag, Game().Content().Table<Model::MemoriesList>().Get(memory.Id)->TagId);
    _tag->SetEnabled(true);
    _memoryNameText->SetText(Texts().GetMemoryName(memory.Id));
}

}  // namespace Velmora
