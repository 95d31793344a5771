/*
 * Derives the slider's value from a stored number by rounding and clamping whenever it is read.
 * The reporting setters note the value before their change and hand it to `Settle`, which stores
 * the new one, updates bar and knob, and reports a difference. Presses and drags turn the
 * pointer's horizontal place into a value for `SetValue`.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {

DESCRIBE(Slider) {
    type.Base<Control>()
        .Field("MinValue", &Slider::_min)
        .Field("MaxValue", &Slider::_max)
        .Field("WholeNumbers", &Slider::_wholeNumbers)
        .Property("Value", &Slider::Value, &Slider::SetValueSilently)
        .FIELDS(OnChange, Bar, Knob);
}

float Slider::Value() const {
    // Clamping comes last, so the bounds win over whole numbers: with a maximum of 2.5, a stored
    // 2.5 rounds to 3 and ends at 2.5.
    return Clamp(_wholeNumbers ? std::round(_value) : _value, _min, _max);
}

void Slider::SetValue(float value) {
    const float before = Value();
    _value = std::isnan(value) ? _min : value;
    Settle(before);
}

void Slider::SetValueSilently(float value) {
    _value = std::isnan(value) ? _min : value;
    Show();
}

void Slider::SetRange(float min, float max) {
    // Fixes the value under the old bounds first. If 5 was set silently on a range of 0 to 1, it
    // counts as 1 and stays 1 when the maximum rises to 10.
    const float before = _value = Value();
    _min = min;
    _max = max;
    Settle(before);
}

void Slider::SetWholeNumbers(bool whole) {
    const float before = Value();
    _wholeNumbers = whole;
    Settle(before);
}

void Slider::Settle(float before) {
    const float value = _value = Value();
    Show();
    if (value == before) return;
    OnChange.Invoke(*this, value);
    Changed.Raise(value);
}

void Slider::Show() {
    if (!Owner().IsActiveInHierarchy()) return;
    const float share = NormalizedValue();
    if (Bar) Bar->SetFillAmount(share);
    if (Knob) Knob->SetAnchors({share, Knob->AnchorMin().y}, {share, Knob->AnchorMax().y});
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> local = GetWidget().ScreenToLocal(event.Position);
    if (!local || !Accepts(event)) return;
    const Rect track = GetWidget().ContentRect();
    SetValue(Lerp(_min, _max, InverseLerp(track.X, track.Max().x, local->x)));
}

void Slider::OnEnable() {
    Control::OnEnable();
    Show();
}

}  // namespace Engine
