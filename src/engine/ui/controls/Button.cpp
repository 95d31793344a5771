/*
 * Turns accepted clicks into reports: a button reports each click, while a toggle flips its value
 * and reports it through `SetOn`, which stays silent when nothing changes.
 */
#include "engine/ui/controls/Button.h"

#include "core/types/Describe.h"

namespace Engine {

DESCRIBE(Button) {
    type.Base<Control>().FIELDS(OnClick);
}

void Button::Click() {
    OnClick.Invoke(*this);
    Clicked.Raise();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Click();
}

DESCRIBE(Toggle) {
    type.Base<Control>().Property("On", &Toggle::IsOn, &Toggle::SetOnSilently).FIELDS(OnChange, OnMark, OffMark);
}

void Toggle::SetOn(bool on) {
    if (on == _on) return;
    SetOnSilently(on);
    OnChange.Invoke(*this, on);
    Changed.Raise(on);
}

void Toggle::SetOnSilently(bool on) {
    _on = on;
    // On an inactive object the value is stored but the marks stay as they are; `OnEnable` brings
    // them into line later.
    if (!Owner().IsActiveInHierarchy()) return;
    if (OnMark) OnMark->SetActive(on);
    if (OffMark) OffMark->SetActive(!on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) SetOn(!_on);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    SetOnSilently(_on);
}

}  // namespace Engine
