#pragma once

#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Velmora {

/// The fill of a bar, whose ends keep their shape at any amount: rather than clip the image, it narrows it from the
/// right. The full width is the one the layout has given the image by the end of the first frame it is enabled in;
/// amounts set before then are shown from then on. An amount beyond 1 draws it wider.
class SlicedFillBar final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SlicedFillBar>& type);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Engine::Routine Initialize();
    void Apply();

    Handle<Engine::Image> _fillBar;
    float _fillAmount = 1;
    Engine::Vec2 _originalSize{0};
    bool _initialized = false;
};

/// A bar that starts again each time it is full: 2.5 is two bars and a half. `widgets/ValueBar` is one.
class ValueBar final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ValueBar>& type);

    /// Raised whenever an animation passes a whole number, and in its first frame when it starts beyond 1.
    Event<ValueBar&> OnBarRefill;
    Event<ValueBar&> OnAnimationStop;
    Engine::Curve AnimationCurve;

    /// During an animation, where it started.
    float Value() const { return _value; }
    void SetValue(float value);

    /// A whole number shows a full bar here, but an empty one at the end of an animation.
    void SetupValue(float targetValue) { SetupValueAnimationTime(targetValue, targetValue, 0); }
    /// Without a duration it stays at the start and raises nothing.
    void SetupValueAnimationTime(float startValue, float targetValue, float duration,
                                 const Optional<Engine::Curve>& curve = {});
    void SetupValueAnimationSpeed(float startValue, float targetValue, float speed,
                                  const Optional<Engine::Curve>& curve = {});

private:
    void OnUpdate() override;

    Handle<SlicedFillBar> _fillBar;

    float _value = -1;
    float _targetValue = 0;
    float _animationDuration = 0;
    float _animationTimer = 0;
    int32_t _lastFill = 0;
};

}  // namespace Velmora
