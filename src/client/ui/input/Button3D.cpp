/*
 * Turns pointer events into a button state, and changes of state into animator triggers. Pointer
 * handlers set the state before they notify, first through the described event and then through
 * the second one, so listeners find it up to date.
 */
#include "client/ui/input/Button3D.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"

namespace Kestrix::Sdk::UX::Input {

using Engine::PointerEvent;

DESCRIBE(Button3D) {
    type.Base<Component>()
        .FIELDS(Interactable, NormalTrigger, HighlightedTrigger, PressedTrigger, DisabledTrigger)
        .FIELDS(OnClick, PointerDown, PointerUp);
}

void Button3D::OnPointerClick(const PointerEvent&) {
    OnClick.Invoke(*this);
    Clicked.Raise();
}

void Button3D::OnPointerDown(const PointerEvent&) {
    SetState(Button3DState::Pressed);
    // Outlasts OnPointerExit, so a pointer that slides off and comes back while held shows the
    // pressed look again.
    _pressDown = true;
    PointerDown.Invoke(*this);
    Pressed.Raise();
}

void Button3D::OnPointerUp(const PointerEvent&) {
    // Normal even if the pointer is still over the button; the highlight waits for the next enter.
    SetState(Button3DState::Normal);
    _pressDown = false;
    PointerUp.Invoke(*this);
    Released.Raise();
}

void Button3D::OnPointerEnter(const PointerEvent&) {
    if (_pressDown) {
        SetState(Button3DState::Pressed);
    } else if (State == Button3DState::Normal) {
        // Only from Normal, so a disabled button does not light up.
        SetState(Button3DState::Highlighted);
    }
}

void Button3D::OnPointerExit(const PointerEvent&) {
    SetState(Button3DState::Normal);
}

void Button3D::OnCreate() {
    _animator = GetComponent<Engine::Animator>();
}

void Button3D::OnUpdate() {
    // Repeated in every update, but SetState fires the trigger only on the first, when the state
    // changes.
    if (!Interactable) SetState(Button3DState::Disabled);
    // After a quick tap the animator may reach the pressed look only once the button is up again.
    if (_animator && State == Button3DState::Normal && _animator->CurrentState().IsName(PressedTrigger)) {
        _animator->SetTrigger(NormalTrigger);
    }
}

void Button3D::SetState(Button3DState state) {
    // Indexed by the state, so the order here has to match the values of Button3DState.
    const std::string* triggers[] = {&NormalTrigger, &HighlightedTrigger, &PressedTrigger, &DisabledTrigger};
    if (_animator && state != State) _animator->SetTrigger(*triggers[int(state)]);
    State = state;
}

}  // namespace Kestrix::Sdk::UX::Input
