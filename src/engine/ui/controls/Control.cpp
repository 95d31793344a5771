/*
 * Counts the presses and hovers on a control and turns them into a tint and a scale. Changes of
 * state end in `Restate`, which invalidates the picture and hands the tint to the target graphic,
 * if there is one; `Tint` answers white in that case, so the state is not shown twice.
 */
#include "engine/ui/controls/Control.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {

DESCRIBE(Control) {
    type.Base<WidgetPart>()
        .Abstract()
        .PROPERTIES(Interactable, TargetGraphic)
        .FIELDS(HoverColor, PressedColor, DisabledColor, PressedScale);
}

void Control::SetInteractable(bool interactable) {
    if (Assign(_interactable, interactable)) Restate();
}

bool Control::IsUsable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the control's own widget, so a part on the same object can switch it off
    // too.
    for (const Widget* widget = &GetWidget(); widget; widget = widget->Parent())
        if (std::ranges::any_of(widget->Parts(), &WidgetPart::DisablesControls)) return false;
    return true;
}

Handle<Image> Control::GetImage() const {
    return GetComponentInChildren<Image>();
}

void Control::SetTargetGraphic(Handle<Graphic> graphic) {
    if (_targetGraphic) _targetGraphic->SetStateTint(Color::White);
    _targetGraphic = std::move(graphic);
    Restate();
}

Color Control::StateTint() const {
    if (!IsActiveAndEnabled()) return Color::White;
    if (!IsUsable()) return DisabledColor;
    // A control that is held while no pointer hovers over it shows white, not `PressedColor`.
    return _hovers == 0 ? Color::White : IsPressed() ? PressedColor : HoverColor;
}

Color Control::Tint() const {
    return _targetGraphic ? Color::White : StateTint();
}

void Control::Count(int& counter, int change) {
    // An up or exit that arrives after `OnDisable` has zeroed the counters must not take them
    // below zero.
    counter = std::max(0, counter + change);
    Restate();
}

void Control::Restate() {
    InvalidatePicture();
    if (_targetGraphic) _targetGraphic->SetStateTint(StateTint());
}

void Control::Sink(bool down) {
    // A second press while sunk stops here; otherwise the reduced scale would be stored as the one
    // to return to. With `PressedScale` 0.9, a scale of 2 becomes 1.8 and then 2 again.
    if (PressedScale == 1 || down == _restScale.has_value()) return;
    if (down) _restScale = Owner().LocalScale();
    Owner().SetLocalScale(down ? *_restScale * PressedScale : *std::exchange(_restScale, {}));
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (event.Button != MouseButton::Left) return;
    // One that was switched off and on under a resting pointer has heard of no entry.
    _hovers = std::max(_hovers, 1);
    Count(_presses, 1);
    if (IsUsable()) Sink(true);
}

void Control::OnPointerUp(const PointerEvent& event) {
    if (event.Button != MouseButton::Left) return;
    Count(_presses, -1);
    Sink(false);
}

void Control::OnPointerEnter(const PointerEvent&) {
    Count(_hovers, 1);
}

void Control::OnPointerExit(const PointerEvent&) {
    Count(_hovers, -1);
}

void Control::OnEnable() {
    WidgetPart::OnEnable();
    Restate();
}

void Control::OnDisable() {
    if (IsPressed()) Sink(false);
    _presses = _hovers = 0;
    // Comes before the base call, which drops the widget handle that `InvalidatePicture` needs.
    Restate();
    WidgetPart::OnDisable();
}

void Control::OnParentChanged() {
    Restate();
}

}  // namespace Engine
