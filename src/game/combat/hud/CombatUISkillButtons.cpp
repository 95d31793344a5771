/*
 * Turns presses, drags and holds on a row of skill buttons into OnSelectSkill and OnConfirmSkill
 * events. A press is kept in _currentPointer from OnPointerDown on; it is released by a click if
 * the pointer hasn't moved, and by the end of the drag if it has. The button is looked up afresh
 * from the pointer's position at each step, so the row can be refilled in the middle of a press.
 * Whether a release selects or confirms depends on the skill that was selected when the press
 * began.
 */
#include "game/combat/hud/CombatUISkillButtons.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"
#include "game/combat/director/Actor.h"
#include "game/combat/overlay/ReusedRows.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/UXHelpers.h"
#include "model/character/effects/ISkill.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::ISkill;

DESCRIBE(CombatUISkillButtons) {
    type.Base<Component>().REQUIRED_FIELDS(_skillButtonTemplate, _skillPopup).FIELDS(_longPressDuration);
}

void CombatUISkillButtons::ShowAvailableSkills(const Shared<Actor>& attacker, const Shared<Actor>& target,
                                               const Shared<ISkill>& currentSkill,
                                               const SkillAvailabilityChecker& isAvailable) {
    _skillButtonsVisible = true;
    UpdateAvailableSkills(attacker, target, currentSkill, isAvailable);
    // Drops a press begun earlier, so that OnUpdate can't turn it into a long press and the next
    // OnPointerDown is taken.
    _currentPointer.IsPressed = false;
}

void CombatUISkillButtons::UpdateAvailableSkills(const Shared<Actor>& attacker, const Shared<Actor>& target,
                                                 const Shared<ISkill>& currentSkill,
                                                 const SkillAvailabilityChecker& isAvailable) {
    if (!_skillButtonsVisible) return;
    _currentSkill = currentSkill;
    // The finger stays on its skill, wherever that skill now stands.
    const Shared<ISkill> highlighted = _currentHighlightButton ? _currentHighlightButton->CurrentSkill() : nullptr;
    // Holds places in AvailableSkills, not in the row: if only the first and third skills have the
    // trigger Use, it is {0, 2}, and the second button reports index 2 in its events.
    List<int32_t> usable;
    for (int32_t i = 0; i < attacker->AvailableSkills.Count(); ++i) {
        if (attacker->AvailableSkills[i]->Trigger() == Model::SkillTriggerType::Use) usable.Add(i);
    }
    ShowRows(_skillButtons, usable.Count(), _skillButtonTemplate, Owner());
    for (int i = 0; i < usable.Count(); ++i) {
        CombatUISkillButton& button = *_skillButtons[i];
        // Buttons are rewritten in place, which is why the highlighted skill was copied before
        // this loop.
        button.SetCurrentSkill(usable[i], *attacker);
        button.UpdateCurrentSkill(isAvailable(attacker, target, button.CurrentSkill()),
                                  button.CurrentSkill() == currentSkill);
    }
    Highlight(Buttons().Find(
        [&](const Handle<CombatUISkillButton>& each) { return highlighted && each->CurrentSkill() == highlighted; }));
}

void CombatUISkillButtons::HideAvailableSkills() {
    _skillButtonsVisible = false;
    ShowRows(_skillButtons, 0, _skillButtonTemplate, Owner());
}

List<Handle<CombatUISkillButton>> CombatUISkillButtons::Buttons() const {
    return _skillButtons.Where([](const Handle<CombatUISkillButton>& each) { return each->Owner().IsActiveSelf(); });
}

void CombatUISkillButtons::OnPointerDown(const PointerEvent& event) {
    if (!_skillButtonsVisible || _currentPointer.IsPressed) return;
    _currentPointer = {
        .IsPressed = true, .Button = event.Button, .Time = Time::UnscaledNow(), .Position = event.Position};
    // Taken before Select overwrites _currentSkill. With A selected, a tap on an available B keeps
    // A here, so Release raises OnSelectSkill; a second tap finds B in both and raises
    // OnConfirmSkill.
    _pointerDownSkill = _currentSkill;
    Select(PointedButton());
}

// Also while the row is hidden, or a popup that was open at that moment would stay.
void CombatUISkillButtons::OnPointerUp(const PointerEvent& event) {
    if (event.Button != _currentPointer.Button) return;
    // IsLongPress and HasMoved stay as they are until the next press, for a click or an end of
    // drag that comes after this.
    _currentPointer.IsPressed = false;
    _currentPointer.Position = event.Position;
    Highlight({});
    ResetPopup();
}

void CombatUISkillButtons::OnPointerClick(const PointerEvent& event) {
    if (event.Button == _currentPointer.Button && !_currentPointer.HasMoved) Release();
}

void CombatUISkillButtons::OnDrag(const PointerEvent& event) {
    if (event.Button != _currentPointer.Button) return;
    _currentPointer.Position = event.Position;
    // Restarts the wait for a long press: with a duration of 0.4, a press at 10.0 that was last
    // dragged at 10.3 opens the popup from 10.7 on.
    _currentPointer.Time = Time::UnscaledNow();
    // Leaves the release to OnEndDrag; otherwise a click after the drag would release a second
    // time.
    _currentPointer.HasMoved = true;
    // Off the buttons the press keeps what it began with, so that coming back to the selected skill confirms it.
    const Handle<CombatUISkillButton> button = PointedButton();
    // Release compares the button's skill with this, so once it is null the press can select but
    // not confirm.
    if (button) _pointerDownSkill = nullptr;
    _currentPointer.IsLongPress ? ShowPopup(button) : Select(button);
}

void CombatUISkillButtons::OnEndDrag(const PointerEvent& event) {
    if (event.Button != _currentPointer.Button) return;
    _currentPointer.Position = event.Position;
    Release();
}

void CombatUISkillButtons::OnUpdate() {
    if (!_currentPointer.IsPressed || _currentPointer.IsLongPress) return;
    if (Time::UnscaledNow() - _currentPointer.Time < _longPressDuration) return;
    _currentPointer.IsLongPress = true;
    ShowPopup(PointedButton());
}

Handle<CombatUISkillButton> CombatUISkillButtons::PointedButton() const {
    const auto button = Buttons().Find([this](const Handle<CombatUISkillButton>& each) {
        return each->GetComponent<Widget>()->ContainsScreenPoint(_currentPointer.Position);
    });
    const bool isAllowed =
        button && FTUEManager::Instance()->GetIsClickAllowed("CombatHUD", std::to_string(button->CurrentIndex() + 1));
    return isAllowed ? button : nullptr;
}

void CombatUISkillButtons::Select(const Handle<CombatUISkillButton>& button) {
    if (!button) return;
    Highlight(button);
    // An unavailable skill is highlighted, but neither stored nor announced.
    if (!button->IsAvailable()) return;
    _currentSkill = button->CurrentSkill();
    // Outside a long press this is raised on every drag event over an available button, even for
    // the same skill, so listeners have to accept repeats.
    OnSelectSkill.Raise(button->CurrentIndex(), _currentSkill);
}

void CombatUISkillButtons::Highlight(const Handle<CombatUISkillButton>& button) {
    _currentHighlightButton = button;
    // Goes through the hidden buttons too, so that none comes back still scaled.
    for (const Handle<CombatUISkillButton>& each : _skillButtons) each->SetHighlighted(each == button);
}

void CombatUISkillButtons::Release() {
    const Handle<CombatUISkillButton> button = PointedButton();
    // Lifting the pointer after a long press neither selects nor confirms; ShowPopup has already
    // selected the skill.
    if (_currentPointer.IsLongPress || !button || !button->IsAvailable()) return;
    UXHelpers::PlaySound("Common/UI/UI_SelectAction");
    _currentSkill = button->CurrentSkill();
    (_currentSkill == _pointerDownSkill ? OnConfirmSkill : OnSelectSkill).Raise(button->CurrentIndex(), _currentSkill);
}

void CombatUISkillButtons::ShowPopup(const Handle<CombatUISkillButton>& button) {
    // Staying on the same button neither refills the popup nor selects again, and moving off the
    // buttons leaves the last popup open.
    if (!button || button == _currentPopupButton) return;
    _currentPopupButton = button;
    button->PopulateSkillButtonPopup(*_skillPopup);
    _skillPopup->SetSkillButtonActive(true);
    Select(button);
}

void CombatUISkillButtons::ResetPopup() {
    // Empties the handle and tells whether a popup was open, so a plain tap never sets the
    // tutorial's flag.
    if (!std::exchange(_currentPopupButton, {})) return;
    if (FTUEManager::Instance()->IsTooltipTutorialStep()) FTUEManager::Instance()->LongTapReleaseOccurred = true;
    _skillPopup->SetSkillButtonActive(false);
}

}  // namespace Velmora::Combat
