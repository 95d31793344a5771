/*
 * Drives one field of the owner through a tween that is built on first use and then kept. Steps of
 * the tween call Show, which blends the two ends and writes the field. The timing settings are
 * copied when the tween is built, so later changes to Duration or Ease do not reach it.
 */
#include "engine/animation/TweenAnimation.h"

#include "core/types/Describe.h"

namespace Engine {

DESCRIBE(TweenAnimation) {
    type.Base<Component>()
        .REQUIRED_FIELDS(Field)
        .FIELDS(Id, From, To, Relative, Duration, Delay, Ease, Loops, Yoyo, Unscaled, PlayOnEnable, OnComplete)
        .HANDLERS(Play, PlayBackwards, Rewind, Restart);
}

Tween& TweenAnimation::GetTween() {
    if (_tween) return *_tween;
    _tween = Tween::Prepare(*this, Duration, [this](float t) { Show(t); });
    _tween->Id = Id;
    _tween->Target = &Owner();
    _tween->Delay = Delay;
    _tween->Ease = Ease;
    _tween->Loops = Loops;
    _tween->Yoyo = Yoyo;
    _tween->Unscaled = Unscaled;
    _tween->OnComplete = [this] { OnComplete.Invoke(*this); };
    return *_tween;
}

void TweenAnimation::OnCreate() {
    Tween& tween = GetTween();
    if (From && !tween.IsPlaying()) Show(0);
}

void TweenAnimation::OnEnable() {
    if (PlayOnEnable) Restart();
}

void TweenAnimation::OnDisable() {
    if (PlayOnEnable) GetTween().Pause();
}

void TweenAnimation::Show(float t) {
    // Read once, before the first write, as both ends build on it: with Relative, a rest of 5 and
    // a To of 3 end at 8.
    if (!_field) _rest = _field.emplace(Owner(), Field).Read();
    const auto valueOf = [&](const Optional<AnimatedValue>& end) {
        return end ? end->Numbers + (Relative ? _rest : Vec4()) : _rest;
    };
    _field->Write(LerpUnclamped(valueOf(From), valueOf(To), t));
}

}  // namespace Engine
