/*
 * Fills one card for an own character, a friend's or an enemy, each through its own Init method,
 * with shared helpers for portrait, owner, rank and alignment. The first way keeps the model, so
 * the card can be redrawn from it later; the others take plain values and leave `Character` as it
 * was. Presses are wired through one helper that replaces the card's earlier listener, so a card
 * can be filled again.
 */
#include "game/collection/cards/CharacterRosterItem.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/LongPressButton.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"

namespace Velmora {
namespace {

// The id must have a row in the table, as the result is used unchecked.
int32_t AlignmentOf(const std::string& characterId) {
    return Game().Content().Table<Model::CharactersList>().Get(characterId)->ClassId;
}

// Clamping keeps the path within the five frames: rarity 0 loads "frames/Card1" and rarity 7 loads
// "frames/Card5".
Shared<Engine::Sprite> ForRarity(std::string_view sprite, int32_t rarity) {
    return Engine::Resources::Require<Engine::Sprite>(Format("frames/{0}{1}", sprite, std::clamp(rarity, 1, 5)));
}

}  // namespace

DESCRIBE(CharacterRosterItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_selectItemButton, _back, _frame, _portrait, _alignmentIcon, _alignmentIcons)
        .REQUIRED_FIELDS(_nameText, _levelText, _rarity)
        .REQUIRED_FIELDS(_selectedMarker, _reservedIndicator, _unsuitedIndicator, _eliminatedIndicator)
        .FIELDS(_playerNameText, _bonusText, _rarityText, _idText);
}

void CharacterRosterItem::Init(Shared<Model::CharacterModel> characterModel, Handler onClick, Handler onLongPress,
                               bool isReserved, bool isSuitable) {
    // Stored first, since the ids, the listeners and the drawing below all read from it.
    Character = std::move(characterModel);
    _isReserved = isReserved;
    _isSuitable = isSuitable;

    // A card object named "Card" with reference id 12 reports as "Card_12", which tells apart
    // cards that share an object name.
    _selectItemButton->AnalyticsId = Format("{0}_{1}", Owner().Name(), Character->RefId);
    _selectItemButton->AdditionalFields.Set("character_id", Character->Id);
    Listen(_selectItemButton->Clicked, std::move(onClick), Character->RefId);
    // A long press is wired only if the button is of that widget type; on another button the
    // handler is dropped.
    if (const auto button = _selectItemButton.As<LongPressButton>()) {
        Listen(button->OnLongPress, std::move(onLongPress), Character->RefId);
    }

    // Clears the mark and the bonus that an earlier use of the card may have left.
    SetSelected(false);
    SetBonus(0);
    UpdateVisualization();
}

void CharacterRosterItem::UpdateVisualization() {
    ShowCharacter(Character->Id);
    ShowRank(Character->Progression->Rarity, Character->Progression->Level);
    if (_rarityText) _rarityText->SetText(ToText(Character->Progression->Rarity));
    if (_idText) _idText->SetText(Character->Id);
    // The stats are updated before the class is read from them, so the alignment icon matches the
    // current content.
    Character->UpdateStats(Game().Content());
    ShowAlignment(Character->StatsModel->Stats->CharacterClass.FinalValue().ToInt32());

    // The two conditions are independent: either one blocks the press, and both indicators can
    // show together.
    _selectItemButton->SetInteractable(!_isReserved && _isSuitable);
    _reservedIndicator->SetActive(_isReserved);
    _unsuitedIndicator->SetActive(!_isSuitable);
}

void CharacterRosterItem::InitAsFriend(const std::string& characterId, Handler onClick, int32_t index, int32_t level,
                                       int32_t rarity, std::string playerName) {
    _characterId = characterId;
    ShowCharacter(characterId);
    // Has to follow `ShowCharacter`, which clears the owner's name.
    ShowOwner(std::move(playerName));
    ShowRank(rarity, level);
    ShowAlignment(AlignmentOf(characterId));
    Listen(_selectItemButton->Clicked, std::move(onClick), index);
}

void CharacterRosterItem::InitAsEnemy(const std::string& characterId, int32_t classId) {
    ShowCharacter(characterId);
    // Rarity 0 lights no stars, yet the frame still needs a sprite and takes that of rarity 1. The
    // empty level blanks its text.
    ShowRank(0, {});
    ShowAlignment(classId);
    SetSelected(false);
    _selectItemButton->SetInteractable(false);
}

void CharacterRosterItem::InitAsHVTEnemy(const std::string& characterId, int32_t rarity, int32_t level,
                                         bool isEliminated) {
    // Runs first because it resets the rank, which the next line then fills with the real values.
    InitAsEnemy(characterId, AlignmentOf(characterId));
    ShowRank(rarity, level);
    _eliminatedIndicator->SetActive(isEliminated);
}

// The marker's active flag is the only record of the selection, so hiding the marker by other
// means also deselects the card.
bool CharacterRosterItem::IsSelected() const {
    return _selectedMarker->IsActiveSelf();
}

void CharacterRosterItem::SetSelected(bool isSelected) {
    _selectedMarker->SetActive(isSelected);
}

// The bonus label is an optional field, so its text is set only when the helper reports it as
// shown. A bonus of 15 reads "+15".
void CharacterRosterItem::SetBonus(int32_t bonus) {
    if (UXHelpers::SceneObjectSetActive(_bonusText, bonus > 0)) _bonusText->SetText(Format("+{0}", bonus));
}

Shared<Engine::Sprite> CharacterRosterItem::GetAlignmentIcon() const {
    return _alignmentIcon->GetSprite();
}

// Both cards must have been filled by `Init`, as both models are used unchecked.
int32_t CharacterRosterItem::CompareTo(const CharacterRosterItem& other) const {
    return Character->CompareTo(*other.Character);
}

void CharacterRosterItem::ShowCharacter(const std::string& characterId) {
    const std::string visualId = CharacterHelpers::GetCharacterVisualId(characterId);
    _nameText->SetText(Texts().GetCharacterName(visualId));
    CharacterRosterIconHolder::AsyncSetIcon(_portrait, visualId);
    ShowOwner({});
}

void CharacterRosterItem::ShowOwner(std::string playerName) {
    if (UXHelpers::SceneObjectSetActive(_playerNameText, !playerName.empty()))
        _playerNameText->SetText(std::move(playerName));
}

void CharacterRosterItem::ShowRank(int32_t rarity, Optional<int32_t> level) {
    _back->SetSprite(ForRarity("CardBack", rarity));
    _frame->SetSprite(ForRarity("Card", rarity));
    UXHelpers::ShowFirst(_rarity, rarity);
    _levelText->SetText(level ? ToText(*level) : "");
}

// Alignments count from 1 and the icon list from 0, so alignment 2 takes index 1. A value outside
// 1 to 3, or beyond the list's end, leaves the previous icon in place.
void CharacterRosterItem::ShowAlignment(int32_t alignment) {
    if (alignment >= 1 && alignment <= std::min(3, _alignmentIcons.Count()))
        _alignmentIcon->SetSprite(_alignmentIcons[alignment - 1]);
}

// The id is bound into the listener, so the handler learns which entry was pressed. An empty
// handler just removes the old listener.
void CharacterRosterItem::Listen(Event<>& event, Handler handler, int64_t id) {
    event.RemoveAll(this);
    if (handler) event.Add(this, [this, id, handler = std::move(handler)] { handler(id, *this); });
}

}  // namespace Velmora
