/*
 * Keeps the cards and memory rows of the battle tester within legal values and mirrors those
 * values in their labels. A card funnels each change of rarity or level through one clamp and then
 * redraws. A memory row binds its buttons once, on creation; a press changes the row's own value
 * first and then raises an event, so listeners receive the clamped result.
 */
#include "devtools/battle/BattleTesterItems.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

DESCRIBE(DebugCharacterRosterItem) {
    type.Base<Component>().REQUIRED_FIELDS(_levelText, _rarityText, _idText, _nameText, _cardBackground, _rarity);
}

void DebugCharacterRosterItem::OnCreate() {
    _selectItemButton = GetComponent<Engine::Button>();
}

void DebugCharacterRosterItem::Init(const std::string& id, int32_t rarity, int32_t level, int32_t alignment,
                                    PressAction onClick) {
    _id = id;
    _alignment = alignment;
    SetRarity(rarity);
    SetLevel(level);
    // A card can be set up again, and without this a press would also run the earlier action.
    _selectItemButton->Clicked.Clear();
    if (onClick) _selectItemButton->Clicked.Add(Bind(this, [this, onClick] { onClick(_id, *this); }));
    UpdateVisualization();
}

void DebugCharacterRosterItem::SetRarity(int32_t rarity) {
    _rarityValue = std::clamp(rarity, 1, 5);
    // The level cap depends on the rarity, so the level is clamped again: a level 45 card lowered
    // from 5 to 2 stars drops to 20 at most.
    SetLevel(_level);
}

void DebugCharacterRosterItem::SetLevel(int32_t level) {
    _level = std::clamp(level, 1, GetMaxLevel());
    UpdateVisualization();
}

int32_t DebugCharacterRosterItem::GetMaxLevel() const {
    // At 3 stars this gives 30, or less if the table ends sooner. It never falls below 1, which
    // keeps the clamp in SetLevel valid.
    return std::min(_rarityValue * 10, TopLevelOf(Game().Content().Table<Model::CharacterCurveList>(), _rarityValue));
}

void DebugCharacterRosterItem::UpdateVisualization() {
    _levelText->SetText(ToText(_level));
    _rarityText->SetText(ToText(_rarityValue));
    _idText->SetText(_id);
    _nameText->SetText(Texts().GetCharacterName(_id));
    UXHelpers::ShowFirst(_rarity, _rarityValue);
    UpdateAlignmentColor(_alignment);
}

// `_alignment` stays as it was, so the next redraw returns to the colour given to Init.
void DebugCharacterRosterItem::UpdateAlignmentColor(int32_t alignmentID) {
    _classAlignment = alignmentID;
    _cardBackground->SetColor(ColorHolder::Instance()->GetAlignmentColor(alignmentID));
}

DESCRIBE(MemorySlotItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_slotTxt, _nameTxt, _rarityTxt, _levelTxt)
        .REQUIRED_FIELDS(_increaseRarityBtn, _decreaseRarityBtn, _increaseLevelBtn, _decreaseLevelBtn, _removeBtn);
}

void MemorySlotItem::OnCreate() {
    const auto stepRarity = [this](int32_t step) {
        return Bind(this, [this, step] {
            SetRarity(_rarity + step);
            // Raised here and not in SetRarity, so filling the row from code notifies nobody. It
            // is raised even when the clamp left the value unchanged.
            RarityChanged.Raise(_id, _rarity);
        });
    };
    const auto stepLevel = [this](int32_t step) {
        return Bind(this, [this, step] {
            SetLevel(_level + step);
            LevelChanged.Raise(_id, _level);
        });
    };
    _increaseRarityBtn->Clicked.Add(stepRarity(1));
    _decreaseRarityBtn->Clicked.Add(stepRarity(-1));
    _increaseLevelBtn->Clicked.Add(stepLevel(1));
    _decreaseLevelBtn->Clicked.Add(stepLevel(-1));
    // The row does not destroy itself; it hands its object to the listeners.
    _removeBtn->Clicked.Add(Bind(this, [this] { Removed.Raise(Handle<Engine::SceneObject>(&Owner()), _id); }));
}

void MemorySlotItem::SetSlot(Model::MemorySlotType slot) {
    _slot = slot;
    _slotTxt->SetText(std::string(EnumName(slot)));
}

void MemorySlotItem::SetRarity(int32_t rarity) {
    // Uses the rarities set so far, so SetRarities belongs before this call. With 3, 4 and 5, a
    // step up from 5 stays at 5.
    _rarity = ClampRarity(rarity);
    _rarityTxt->SetText(ToText(_rarity));
}

void MemorySlotItem::SetLevel(int32_t level) {
    _level = std::max(0, level);
    _levelTxt->SetText(ToText(_level));
}

void MemorySlotItem::SetName(std::string name) {
    _name = std::move(name);
    _nameTxt->SetText(_name);
}

}  // namespace Velmora
