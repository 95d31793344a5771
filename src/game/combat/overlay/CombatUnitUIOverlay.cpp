/*
 * Draws the overlay of one unit and passes taps and holds on it to listeners. Texts, bars and
 * icons go straight to their widgets, while the flags go through SetFlag, which calls ShowState
 * when one changes. ShowState works out the canvas, buttons, ring and pointer afresh from all the
 * flags, so these can be set in any order once OnCreate has run. SetCharacterClass has to come
 * before SetTargetEffectiveness, which reads the alignment stored there.
 */
#include "game/combat/overlay/CombatUnitUIOverlay.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/overlay/CombatUnitHealthBar.h"
#include "game/combat/overlay/ReusedRows.h"
#include "game/combat/overlay/StatusSummary.h"
#include "game/combat/overlay/UnitBillboard.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/LongPressButton.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;

/// By the attacker's alignment, then the target's.
constexpr int c_targetIconIndex[4][4] = {{1, 1, 1, 1}, {1, 1, 0, 2}, {1, 2, 1, 0}, {1, 0, 2, 1}};
constexpr int c_ownTeamIconIndex = 2;
/// Of the ring under a unit that could be chosen but is not.
constexpr float c_candidateAlpha = 0.45f;

// Anything outside 0 to 3 counts as 0, which keeps both indices into the 4 by 4 table in range.
// The sprite list needs an entry for each of the four as well.
int32_t KnownAlignment(int32_t alignment) {
    return alignment >= 0 && alignment <= 3 ? alignment : 0;
}

}  // namespace

DESCRIBE(BattleEffectIcon) {
    type.Base<Component>().REQUIRED_FIELDS(_icon, _bg, _duration);
}

void BattleEffectIcon::SetIcon(const StatusSummary& status) {
    status.ShowIcon(_icon, _bg);
    // The last turn shows no number: a duration of 3 reads "3", while 1, 0 or less leaves the
    // label empty.
    _duration->SetText(status.Duration < 2 ? "" : std::to_string(status.Duration));
}

DESCRIBE(CombatUnitUIOverlay) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_canvas, _billboard, _selectButton, _infoButton, _panel, _characterName, _characterLevel)
        .REQUIRED_FIELDS(_alignmentIcon, _alignmentIcons, _healthBar, _energyBar, _initiativeBar, _healthFill)
        .REQUIRED_FIELDS(_iconContainer, _iconTemplate, _resistText, _targetIconContainer, _targetIcons)
        .REQUIRED_FIELDS(_ring, _pointer, _allyColor, _enemyColor, _currentColor);
}

void CombatUnitUIOverlay::OnCreate() {
    _selectButton->Clicked.Add(this, [this] { Report(OnSelect); });
    _selectButton->OnLongPress.Add(this, [this] { Report(OnLongPress); });
    _infoButton->OnLongPress.Add(this, [this] { Report(OnLongPress); });
    // Has to be set before ShowState runs below, which writes to it.
    _selectGroup = _selectButton->Owner().GetOrAddComponent<WidgetGroup>();
    // The neutral mark stands until SetTargetEffectiveness picks another.
    UXHelpers::ShowOnly(_targetIcons, 1);
    ShowState();
}

void CombatUnitUIOverlay::Report(Event<Handle<CombatUnitUIOverlay>>& event) {
    UXHelpers::PlaySound("Combat/UI/UI_SelectTarget");
    event.Raise(this);
}

void CombatUnitUIOverlay::SetCharacterName(std::string name) {
    _characterName->SetText(std::move(name));
}

void CombatUnitUIOverlay::SetCharacterLevel(std::string level) {
    _characterLevel->SetText(std::move(level));
}

void CombatUnitUIOverlay::SetCharacterClass(int32_t characterClass) {
    _characterClass = KnownAlignment(characterClass);
    _alignmentIcon->SetSprite(_alignmentIcons[_characterClass]);
}

void CombatUnitUIOverlay::SetCharacterHeight(float height) {
    _billboard->Height = height;
}

float CombatUnitUIOverlay::NormalizedHealth() const {
    return _healthBar->Value();
}

void CombatUnitUIOverlay::SetNormalizedHealth(float value) {
    _healthBar->SetValue(value);
    // Tests the value as given, not the bar's gliding fill, so the unit counts as dead at once
    // while the bar may still be running down.
    SetFlag(_isDead, value <= 0);
}

float CombatUnitUIOverlay::NormalizedEnergy() const {
    return _energyBar->Value();
}

void CombatUnitUIOverlay::SetNormalizedEnergy(float value) {
    _energyBar->SetValue(value);
}

void CombatUnitUIOverlay::SetNormalizedInitiative(float value) {
    _initiativeBar->SetValue(value);
}

void CombatUnitUIOverlay::SetNormalizedPreviewHealth(float value) {
    // A preview leaves the death flag alone: a blow foreseen to bring the unit to 0 does not hide
    // its overlay.
    _healthBar->SetPreviewValue(value);
}

void CombatUnitUIOverlay::SetNormalizedPreviewEnergy(float value) {
    _energyBar->SetPreviewValue(value);
}

Handle<SceneObject> CombatUnitUIOverlay::EnergyBar() const {
    return &_energyBar->Owner();
}

std::array<Vec3, 4> CombatUnitUIOverlay::WorldCorners() const {
    return _selectButton->GetComponent<Widget>()->WorldCorners();
}

void CombatUnitUIOverlay::SetFlag(bool& flag, bool value) {
    // The flag already holds its new value when ShowState reads it. Setting the same value again
    // redraws nothing.
    if (std::exchange(flag, value) != value) ShowState();
}

// The first match wins. A chosen target's colour beats that of the current unit, so a unit about
// to use a skill on itself is ringed as a target. A fallen unit gets no ring even when chosen,
// though its pointer still shows.
Optional<Color> CombatUnitUIOverlay::Highlight() const {
    if (_isDead || _isAttackPlaying) return {};
    const Color target = _isTargetFriendly ? _allyColor : _enemyColor;
    if (_isSelectionActive && _isSelected) return target;
    if (_isCurrent) return _currentColor;
    if (_isSelectionActive) return target.WithAlpha(c_candidateAlpha);
    return {};
}

void CombatUnitUIOverlay::ShowState() {
    const bool isChosen = _isSelectionActive && _isSelected;
    const Optional<Color> highlight = Highlight();
    // A fallen unit that a skill can raise must still take its tap.
    _canvas->SetEnabled(!_isDead || _isSelectionActive);
    _selectButton->SetInteractable(_isSelectionActive);
    // A press that it does not take goes through to the info button.
    _selectGroup->TakesPointer = _isSelectionActive;
    _panel->SetAlpha(_isAttackPlaying ? 0 : 1);
    _healthFill->SetColor(_isNPC ? _enemyColor : _allyColor);
    _characterName->Owner().SetActive(_isCurrent || isChosen);
    _targetIconContainer->SetActive(_isSelectionActive);
    _pointer->Owner().SetActive(isChosen);
    _pointer->SetColor(_isTargetFriendly ? _allyColor : _enemyColor);
    _ring->Owner().SetActive(bool(highlight));
    // The ring is inactive by now, so its old colours can stay until the next highlight.
    if (!highlight) return;
    _ring->SetStrokeColor(*highlight);
    // The fill has a quarter of the outline's opacity: for a candidate at 0.45 that is about 0.11.
    _ring->SetColor(highlight->WithAlpha(highlight->A / 4));
}

void CombatUnitUIOverlay::SetTargetEffectiveness(const Model::CharacterStats& userCharacter, bool isTargetOwnTeam) {
    const int32_t attacker = KnownAlignment(userCharacter.CharacterClass.FinalValue().ToInt32());
    // Attacker 1 against target 3 gives mark 2, effective; attacker 3 against target 1 gives mark
    // 0, ineffective. A target on the user's own team skips the table and gets mark 2.
    UXHelpers::ShowOnly(_targetIcons,
                        isTargetOwnTeam ? c_ownTeamIconIndex : c_targetIconIndex[attacker][_characterClass]);
}

void CombatUnitUIOverlay::TriggerResist(Model::StatName statusName) {
    _resistText->SetText(Texts().GetStatName(statusName) + " " + Texts().GetText("LOC_UI_COMBAT_RESIST"));
    _resistText->GetComponent<ClipPlayer>()->Play();
}

void CombatUnitUIOverlay::SetEffects(const Model::CharacterStats& stats) {
    const List<StatusSummary> statuses = StatusSummary::AllOf(stats);
    // Has to come before the loop, as it adds the rows that the loop indexes. Rows left over from
    // a longer list are kept inactive for later.
    ShowRows(_effectIcons, statuses.Count(), _iconTemplate, *_iconContainer);
    for (int i = 0; i < statuses.Count(); ++i) _effectIcons[i]->SetIcon(statuses[i]);
    _iconContainer->SetActive(!statuses.empty());
}

bool CombatUnitUIOverlay::HasActiveStatusEffects() const {
    // Active rows are packed at the front, so the first one answers for all of them.
    return !_effectIcons.empty() && _effectIcons[0]->Owner().IsActiveSelf();
}

}  // namespace Velmora::Combat
