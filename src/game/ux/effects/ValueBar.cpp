/*
 * Draws a fill by resizing an image, and animates a value that may run through several full bars.
 * The setup methods of ValueBar store a start, a target and a duration, and OnUpdate counts the
 * time down, splitting the current value into whole bars and a remainder. The remainder goes to
 * SlicedFillBar, which applies it to the width it measured in Initialize.
 */
#include "game/ux/effects/ValueBar.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(SlicedFillBar) {
    type.Base<Component>().REQUIRED_FIELDS(_fillBar);
}

void SlicedFillBar::SetFillAmount(float amount) {
    _fillAmount = amount;
    if (_initialized) Apply();
}

void SlicedFillBar::OnEnable() {
    if (!_initialized) StartRoutine(Initialize());
}

Routine SlicedFillBar::Initialize() {
    // Disabling the bar before this returns stops the routine; the next OnEnable starts it again,
    // as the bar is not yet marked initialized.
    co_await EndOfFrame();
    Widget& widget = _fillBar->GetWidget();
    _originalSize = widget.Size();
    // Hung by its left edge, where it stands now, so that it narrows towards it.
    const Vec2 min = widget.OffsetMin();
    const Vec2 max = widget.OffsetMax();
    widget.SetPivot({0, widget.Pivot().y});
    widget.SetOffsets(min, max);
    _initialized = true;
    Apply();
}

void SlicedFillBar::Apply() {
    _fillBar->GetWidget().SetSize({_originalSize.x * _fillAmount, _originalSize.y});
}

DESCRIBE(ValueBar) {
    type.Base<Component>().REQUIRED_FIELDS(_fillBar).FIELDS(AnimationCurve);
}

void ValueBar::SetValue(float value) {
    _value = value;
    _fillBar->SetFillAmount(Clamp01(value));
}

void ValueBar::SetupValueAnimationTime(float startValue, float targetValue, float duration,
                                       const Optional<Curve>& curve) {
    if (curve) AnimationCurve = *curve;
    SetValue(startValue);
    _targetValue = targetValue;
    _animationDuration = _animationTimer = duration;
    _lastFill = 0;
}

void ValueBar::SetupValueAnimationSpeed(float startValue, float targetValue, float speed,
                                        const Optional<Curve>& curve) {
    // From 0.5 to 2.5 at speed 1 takes 2 seconds; a speed of zero or less gives no duration, so
    // the bar stays at the start.
    SetupValueAnimationTime(startValue, targetValue, speed > 0 ? std::abs(startValue - targetValue) / speed : 0, curve);
}

void ValueBar::OnUpdate() {
    if (_animationTimer <= 0) return;
    _animationTimer = std::max(0.f, _animationTimer - Time::Delta());
    // The timer is cut off at exactly 0, so this is raised once, before the final fill is drawn.
    if (_animationTimer == 0) OnAnimationStop.Raise(*this);
    // A listener may have set a value to stay.
    if (_animationDuration <= 0) return;

    // From 0.5 to 2.5 over 4 seconds on a straight curve, 1.2 seconds left gives 1.9, drawn as
    // 0.9; 1 second left gives 2, which raises a refill and draws an empty bar.
    const float value = Lerp(_value, _targetValue, AnimationCurve.Evaluate(1 - _animationTimer / _animationDuration));
    const int32_t whole = Truncate(value);
    if (whole != _lastFill) OnBarRefill.Raise(*this);
    _lastFill = whole;
    _fillBar->SetFillAmount(value - float(whole));
}

}  // namespace Velmora
