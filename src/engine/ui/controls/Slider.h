#pragma once

#include "engine/ui/controls/Control.h"

namespace Engine {

/// A value between two bounds, from left to right across the widget's content rectangle.
class Slider : public Control, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    AuthoredHandlers<float> OnChange;
    Event<float> Changed;
    /// Filled as far as the value goes.
    Handle<Image> Bar;
    /// Anchored at the value.
    Handle<Widget> Knob;

    float Value() const;
    /// Clamped and rounded as the slider demands. Reports a change, as do the setters of the bounds.
    void SetValue(float value);
    void SetValueSilently(float value);
    /// From 0 to 1.
    float NormalizedValue() const { return InverseLerp(_min, _max, Value()); }
    float MinValue() const { return _min; }
    void SetMinValue(float min) { SetRange(min, _max); }
    float MaxValue() const { return _max; }
    void SetMaxValue(float max) { SetRange(_min, max); }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag(Vec2) const override { return IsUsable(); }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    void Settle(float before);
    void Show();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
};

}  // namespace Engine
