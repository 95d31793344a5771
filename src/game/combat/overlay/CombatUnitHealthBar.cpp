/*
 * Shows a change as a gap that closes. SetValue stores the target and starts the timer, OnUpdate
 * moves one bar until the timer runs out, and SkipValueAnimation then puts the value bar exactly
 * on the target and empties the extra bars.
 */
#include "game/combat/overlay/CombatUnitHealthBar.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora::Combat {

using namespace Engine;

DESCRIBE(CombatUnitHealthBar) {
    type.Base<Component>().REQUIRED_FIELDS(_valueBar).FIELDS(_negativeBar, _positiveBar, _changeDuration,
                                                             _changeAnimation);
}

void CombatUnitHealthBar::SetValue(float value) {
    value = Clamp01(value);
    if (_targetValue && Approximately(value, *_targetValue)) return;
    const std::optional<float> before = std::exchange(_targetValue, value);
    if (!before || _changeDuration <= 0) return SkipValueAnimation();
    // A change that cuts off another starts from the former target, not from the fill then on
    // screen.
    _changeStart = *before;
    _changeTimer = _changeDuration;
    if (HasExtraBars()) ShowDifference(_changeStart, value);
}

void CombatUnitHealthBar::SetPreviewValue(float value) {
    if (HasExtraBars() && _changeTimer <= 0) ShowDifference(Value(), Clamp01(value));
}

void CombatUnitHealthBar::SkipValueAnimation() {
    _changeTimer = 0;
    ShowDifference(Value(), Value());
}

void CombatUnitHealthBar::OnUpdate() {
    if (_changeTimer <= 0) return;
    _changeTimer -= Time::FixedDelta;
    if (_changeTimer <= 0) return SkipValueAnimation();
    // After a loss from 0.8 to 0.5 the value bar already stands at 0.5 and the negative bar
    // shrinks down to it. After a gain the value bar climbs into the positive one.
    const bool isLoss = HasExtraBars() && Value() < _changeStart;
    const float progress = _changeAnimation.Evaluate(1 - _changeTimer / _changeDuration);
    (isLoss ? _negativeBar : _valueBar)->SetFillAmount(Lerp(_changeStart, Value(), progress));
}

void CombatUnitHealthBar::ShowDifference(float from, float to) {
    _valueBar->SetFillAmount(std::min(from, to));
    if (!HasExtraBars()) return;
    _positiveBar->SetFillAmount(to > from ? to : 0);
    _negativeBar->SetFillAmount(to < from ? from : 0);
}

}  // namespace Velmora::Combat
