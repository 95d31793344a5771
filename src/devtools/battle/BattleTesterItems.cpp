#include "devtools/battle/BattleTesterItems.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/story/Portraits.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/CharacterTables.h"
#include "model/content/MemoryTables.h"

namespace Velmora {
namespace {

/// No battle can be built with a level that the curve lacks.
int32_t TopLevelOf(const auto& curve, int32_t rarity) {
    int32_t top = 1;
    for (const auto& row : curve) {
        if (row->Rarity == rarity) top = std::max(top, row->Level);
    }
    return top;
}

}  // namespace

DESCRIBE(DebugCharacterRosterItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_cardBackground, _portrait, _nameText, _levelText, _rarity)
        .HANDLERS(OnClick);
}

void DebugCharacterRosterItem::Init(const DebugFighter& fighter, Action<DebugCharacterRosterItem&> onClick) {
    _fighter = fighter;
    _onClick = std::move(onClick);
    const int32_t alignment = Game().Content().Table<Model::CharactersList>().Get(fighter.Id)->ClassId;
    _cardBackground->SetColor(ColorHolder::Instance()->GetAlignmentColor(alignment));
    _nameText->SetText(Texts().GetCharacterName(fighter.Id));
    ShowPortrait(_portrait, fighter.Id);
    SetRarity(fighter.Rarity);
}

void DebugCharacterRosterItem::SetRarity(int32_t rarity) {
    _fighter.Rarity = std::clamp(rarity, 1, 5);
    UXHelpers::ShowFirst(_rarity, _fighter.Rarity);
    SetLevel(_fighter.Level);
}

void DebugCharacterRosterItem::SetLevel(int32_t level) {
    _fighter.Level = std::clamp(level, 1, GetMaxLevel());
    _levelText->SetText(ToText(_fighter.Level));
}

int32_t DebugCharacterRosterItem::GetMaxLevel() const {
    return std::min(_fighter.Rarity * 10,
                    TopLevelOf(Game().Content().Table<Model::CharacterCurveList>(), _fighter.Rarity));
}

void DebugCharacterRosterItem::OnClick() {
    if (_onClick) _onClick(*this);
}

DESCRIBE(MemorySlotItem) {
    type.Base<Component>().REQUIRED_FIELDS(_nameTxt, _rarityTxt, _levelTxt).HANDLERS(ChangeRarity, ChangeLevel, Remove);
}

void MemorySlotItem::Init(Shared<DebugMemory> memory, Action<> onRemoved) {
    _memory = std::move(memory);
    _onRemoved = std::move(onRemoved);
    Refresh();
}

void MemorySlotItem::ChangeRarity(int32_t amount) {
    _memory->Rarity += amount;
    Refresh();
}

void MemorySlotItem::ChangeLevel(int32_t amount) {
    _memory->Level += amount;
    Refresh();
}

void MemorySlotItem::Remove() {
    _onRemoved();
    Owner().Destroy();
}

/// Also brings the memory into the range of the tables, so that what is shown is what fights.
void MemorySlotItem::Refresh() {
    const auto row = Game().Content().Table<Model::MemoriesList>().Get(_memory->Id);
    const List<int32_t> rarities = row->GetRarities();
    _memory->Rarity = std::max(rarities.front(), std::min(_memory->Rarity, rarities.back()));
    const auto& curve = Game().Content().Table<Model::MemoriesPowerCurveList>();
    _memory->Level = std::clamp(_memory->Level, 1, TopLevelOf(curve, _memory->Rarity));

    _nameTxt->SetText(Format("{0}\n{1}", row->TagId, EnumName(_memory->Slot)));
    _rarityTxt->SetText(ToText(_memory->Rarity));
    _levelTxt->SetText(ToText(_memory->Level));
}

}  // namespace Velmora
