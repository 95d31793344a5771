/*
 * Implements two widget parts that affect everything below them: one fades it and governs whether
 * its controls may act, the other supplies the outline that clips it. Changes in interactability
 * are pushed to the controls by `RestateControls`.
 */
#include "engine/ui/WidgetGroup.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {

DESCRIBE(WidgetGroup) {
    type.Base<WidgetPart>().PROPERTIES(Alpha, Interactable).FIELDS(TakesPointer);
}

void WidgetGroup::SetAlpha(float alpha) {
    if (Assign(_alpha, Clamp01(alpha))) InvalidatePicture();
}

void WidgetGroup::SetInteractable(bool interactable) {
    if (!Assign(_interactable, interactable)) return;
    InvalidatePicture();
    // A disabled group tells the controls nothing; `OnEnable` catches up if the flag is still
    // cleared.
    if (IsActiveAndEnabled()) RestateControls();
}

void WidgetGroup::OnEnable() {
    WidgetPart::OnEnable();
    if (!_interactable) RestateControls();
}

void WidgetGroup::OnDisable() {
    WidgetPart::OnDisable();
    if (!_interactable) RestateControls();
}

void WidgetGroup::RestateControls() {
    for (const Handle<Control>& control : GetComponentsInChildren<Control>()) control->Restate();
}

DESCRIBE(Mask) {
    // Writing this switches the mask component itself on or off.
    type.Base<WidgetPart>().Property("Clip", &Mask::IsEnabled, &Mask::SetEnabled).Transient();
}

std::optional<Outline> Mask::ChildClip() const {
    const Rect rect = GetWidget().LocalRect();
    const Image* image = Owner().FindComponent<Image>();
    // The inset by the stroke keeps children off the image's border.
    return image ? Outline{rect, image->Cut(), image->Radius()}.Inset(image->Stroke()) : Outline{rect};
}

}  // namespace Engine
