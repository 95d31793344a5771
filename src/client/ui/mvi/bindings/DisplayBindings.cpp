/*
 * Applies bound values to the engine controls found on the binding's own object, or below it for
 * graphics that are shown and hidden together. `InitializeBinding` gathers what a binding needs to
 * keep, and has to run before `Changed` uses it. The other bindings look their control up anew for
 * each value.
 */
#include "client/ui/mvi/bindings/DisplayBindings.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

using namespace Engine;

DESCRIBE(MviAnimator) {
    type.Base<MviBindingBase>();
}

void MviAnimator::Changed(const Value&, const Value& newValue) {
    const Handle<Animator> animator = GetComponent<Animator>();
    // A value that arrives while the object is inactive is not kept for later.
    if (!animator || !Owner().IsActiveInHierarchy()) return;
    // The type must match exactly; a double, for instance, sets no parameter.
    if (newValue.Is<bool>()) animator->SetBool(FieldName, newValue.As<bool>());
    if (newValue.Is<int>()) animator->SetInteger(FieldName, newValue.As<int>());
    if (newValue.Is<float>()) animator->SetFloat(FieldName, newValue.As<float>());
}

DESCRIBE(MviColor) {
    type.Base<MviBindingBase>();
}

void MviColor::Changed(const Value&, const Value& newValue) {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(newValue.As<Color>());
}

DESCRIBE(MviGraphicVisibility) {
    type.Base<MviBindingBase>().FIELDS(AffectChildren);
}

void MviGraphicVisibility::InitializeBinding() {
    _components = AffectChildren ? GetComponentsInChildren<Graphic>() : Owner().GetComponents<Graphic>();
    // Walks a copy because the list shrinks meanwhile. If a child has a graphic and a visibility
    // binding of its own, the graphics below it leave this list and follow that binding instead.
    for (const Handle<Graphic>& graphic : List(_components)) {
        const SceneObject& object = graphic->Owner();
        if (&object == &Owner() || !object.GetComponent<MviGraphicVisibility>()) continue;
        _components.RemoveAll([&](const Handle<Graphic>& below) { return below->Owner().IsWithin(object); });
    }
}

void MviGraphicVisibility::Changed(const Value&, const Value& newValue) {
    // The text decides, so " FALSE " hides the graphics, while the number 0 and an empty text show
    // them.
    const bool visible = !newValue.IsNull() && !Strings::EqualsIgnoreCase(Strings::Trim(newValue.ToString()), "False");
    for (const Handle<Graphic>& graphic : _components) {
        if (graphic) graphic->SetEnabled(visible);
    }
}

DESCRIBE(MviImage) {
    type.Base<MviBindingBase>().FIELDS(PreserveDefaultSprite);
}

// The optional tells "not kept yet" from "kept, and there was no sprite".
void MviImage::InitializeBinding() {
    // By a second initialisation the image shows a bound sprite.
    if (const auto image = GetComponent<Image>(); image && !_preservedSprite)
        _preservedSprite.emplace(image->GetSprite());
}

void MviImage::Changed(const Value&, const Value& newValue) {
    const Handle<Image> image = GetComponent<Image>();
    if (!image) return;
    // Returns without touching the enabled state. The sprite was kept by `InitializeBinding`,
    // which must have found the image.
    if (newValue.IsNull() && PreserveDefaultSprite) return image->SetSprite(*_preservedSprite);
    image->SetSprite(newValue.As<Shared<Sprite>>());
    image->SetEnabled(!newValue.IsNull());
}

DESCRIBE(MviRawImage) {
    type.Base<MviBindingBase>();
}

void MviRawImage::Changed(const Value&, const Value& newValue) {
    const Handle<RawImage> image = GetComponent<RawImage>();
    if (!image) return;
    // Null converts to an empty pointer, so the old texture is let go as well as hidden.
    image->SetTexture(newValue.As<Shared<Texture>>());
    image->SetEnabled(!newValue.IsNull());
}

DESCRIBE(MviInteractable) {
    type.Base<MviBindingBase>();
}

void MviInteractable::Changed(const Value&, const Value& newValue) {
    // Null is no bool: the conversion throws and the button stays as it was.
    if (const auto button = GetComponent<Button>()) button->SetInteractable(newValue.As<bool>());
}

DESCRIBE(MviSlider) {
    type.Base<MviBindingBase>().FIELDS(MaxValue, MinValue);
}

void MviSlider::Changed(const Value&, const Value& newValue) {
    const Handle<Slider> slider = GetComponent<Slider>();
    if (!slider) return;
    // The range goes first, so that the value is set against this binding's limits. Null puts the
    // slider at its minimum, and an int throws because only a float is taken.
    slider->SetRange(MinValue, MaxValue);
    slider->SetValue(newValue.IsNull() ? MinValue : newValue.As<float>());
}

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
