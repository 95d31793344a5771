#include "game/collection/cards/MemoryPolaroid.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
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
        .REQUIRED_FIELDS(_button, _emptyRoot, _hasMemoryRoot, _selection, _slotText, _slotColors, _emptyImageToTint)
        .REQUIRED_FIELDS(_frame, _picture, _tag, _memoryLevelText, _memoryNameText, _rarity)
        .FIELDS(_slotType);
}

Shared<Sprite> MemoryPolaroid::PictureOf(const Model::MemoryModel& memory) {
    const Shared<Sprite> picture = Resources::Load<Sprite>("icons/memories/" + memory.Id);
    return picture ? picture : Resources::Require<Sprite>("icons/hud/Memories");
}

void MemoryPolaroid::Init(const Shared<Model::MemoryModel>& memoryModel,
                          const Shared<Model::CharacterModel>& inCharacter,
                          Action<Model::MemorySlotType> emptyMemoryPressed, MemoryHandler memoryPressed) {
    _emptyRoot->SetActive(!memoryModel);
    _hasMemoryRoot->SetActive(bool(memoryModel));
    SetSlotType(memoryModel ? memoryModel->Slot : _slotType);
    _button->Clicked.RemoveAll(this);

    if (!memoryModel) {
        _button->AnalyticsId = Format("{0}_{1}", Owner().Name(), _slotType);
        if (emptyMemoryPressed) _button->Clicked.Add(this, [=, this] { emptyMemoryPressed(_slotType); });
        return;
    }
    ShowMemory(*memoryModel);
    _button->AnalyticsId = Format("{0}_{1}", Owner().Name(), inCharacter ? int64_t(_slotType) : memoryModel->RefId);
    if (memoryPressed) _button->Clicked.Add(this, [=] { memoryPressed(memoryModel, inCharacter); });
}

void MemoryPolaroid::SetSlotType(Model::MemorySlotType slotType) {
    if (!_slotColors.HasIndex(int(slotType))) return;
    _slotType = slotType;
    _slotText->SetText(Texts().GetText(Format("LOC_UI_MEMORY_SLOT_{0}", slotType)));
    _slotText->SetColor(_slotColors[int(slotType)]);
    _emptyImageToTint->SetColor(_slotColors[int(slotType)]);
}

void MemoryPolaroid::SetSelected(bool selected) {
    _selection->SetActive(selected);
}

void MemoryPolaroid::ShowMemory(const Model::MemoryModel& memory) {
    _frame->SetSprite(Resources::Require<Sprite>(Format("frames/Card{0}", std::clamp(memory.Rarity, 1, 5))));
    _picture->SetSprite(PictureOf(memory));
    _rarity->SetRarity(memory.Rarity);
    _memoryNameText->SetText(Texts().GetMemoryName(memory.Id));
    _memoryLevelText->SetText(Format("+{0}", memory.Level));
    _memoryLevelText->Owner().SetActive(memory.Level > 1);
    MemoryTagIconHolder::AsyncSetIcon(_tag, Game().Content().Table<Model::MemoriesList>().Get(memory.Id)->TagId);
}

}  // namespace Velmora
