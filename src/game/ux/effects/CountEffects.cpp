/*
 * Moves a shown value from one number to another over a set time, after an optional delay. Animate
 * starts CoCount, which passes a value each frame to the subclass's Show, and that writes it to an
 * image, a slider or a label. The target is kept only while a count is under way, so that
 * OnDisable can jump to the final value if the component is switched off midway.
 */
#include "game/ux/effects/CountEffects.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(CountEffect) {
    type.Base<Component>().FIELDS(DelayToStart, AnimationLength, AnimationCurve);
}

void CountEffect::Animate(double from, double to) {
    if (!Owner().IsActiveInHierarchy()) return SetValue(to);
    _counting.Stop();
    if (ShowsStartAtOnce()) Show(from);
    _target = to;
    _counting = StartRoutine(CoCount(from, to));
}

void CountEffect::SetValue(double value) {
    _counting.Stop();
    _target.reset();
    Show(value);
}

void CountEffect::OnDisable() {
    if (_target && !IsBeingDestroyed()) SetValue(*_target);
}

Routine CountEffect::CoCount(double from, double to) {
    co_await Seconds(DelayToStart);
    for (float timer = 0; timer < AnimationLength; timer += Time::Delta()) {
        const double onCurve = from + AnimationCurve.Evaluate(timer / AnimationLength) * (to - from);
        // Runs one frame's even share ahead of the curve: from 0 to 100 in 1 second on a straight
        // curve, with frames of 0.1, the first shows 10 and the one at 0.5 shows 60. The cap keeps
        // this lead from passing the target.
        const double thisFrame = std::abs(to - from) / AnimationLength * Time::Delta();
        Show(std::min(onCurve + thisFrame, to));
        co_await NextFrame();
    }
    // Also clears the target, so a later OnDisable leaves the value alone.
    SetValue(to);
}

DESCRIBE(ProgressBarAnimationEffect) {
    type.Base<CountEffect>().REQUIRED_FIELDS(_barFill);
}

void ProgressBarAnimationEffect::Show(double value) {
    if (_barFill) _barFill->SetFillAmount(float(value));
}

DESCRIBE(SliderProgressBarAnimationEffect) {
    type.Base<CountEffect>().REQUIRED_FIELDS(_slider);
}

void SliderProgressBarAnimationEffect::Show(double value) {
    if (_slider) _slider->SetValue(float(value));
}

DESCRIBE(TextNumberAnimationEffect) {
    type.Base<CountEffect>().REQUIRED_FIELDS(_label);
}

void TextNumberAnimationEffect::Animate(int32_t from, int32_t to, std::string textFormat) {
    // Stored first, because the base class shows the value straight away when the object is
    // inactive.
    _textFormat = std::move(textFormat);
    CountEffect::Animate(from, to);
}

void TextNumberAnimationEffect::SetValue(int32_t value, std::string textFormat) {
    _textFormat = std::move(textFormat);
    CountEffect::SetValue(value);
}

void TextNumberAnimationEffect::Show(double value) {
    // Rounded down, so 7.9 still shows 7; with the format "xxx/10" the label reads "7/10".
    const std::string number = ToText(FloorToInt(value));
    if (_label) _label->SetText(_textFormat.empty() ? number : Strings::Replace(_textFormat, "xxx", number));
}

}  // namespace Velmora
