#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Image;
class Label;
class Slider;
}  // namespace Engine

namespace Velmora {

/// Counts something up along a curve, and ends on the exact value. A count downwards jumps there, and so does one that
/// is hidden or has no length. A new count replaces the one under way.
class CountEffect : public Engine::Component {
public:
    static void Describe(TypeBuilder<CountEffect>& type);

    float DelayToStart = 0;
    float AnimationLength = 1;
    Engine::Curve AnimationCurve;

    void Animate(double from, double to);
    /// Ends a count that is under way.
    void SetValue(double value);

private:
    virtual void Show(double value) = 0;
    /// A bar goes back to where it starts from at once; a number waits for its first step.
    virtual bool ShowsStartAtOnce() const { return true; }
    void OnDisable() override;
    Engine::Routine CoCount(double from, double to);

    Engine::RoutineHandle _counting;
    Optional<double> _target;
};

class ProgressBarAnimationEffect final : public CountEffect {
public:
    static void Describe(TypeBuilder<ProgressBarAnimationEffect>& type);

private:
    void Show(double value) override;

    Handle<Engine::Image> _barFill;
};

class SliderProgressBarAnimationEffect final : public CountEffect {
public:
    static void Describe(TypeBuilder<SliderProgressBarAnimationEffect>& type);

private:
    void Show(double value) override;

    Handle<Engine::Slider> _slider;
};

class TextNumberAnimationEffect final : public CountEffect {
public:
    static void Describe(TypeBuilder<TextNumberAnimationEffect>& type);

    using CountEffect::SetValue;

    /// The number takes the place of every "xxx" in the format, if there is one.
    void Animate(int32_t from, int32_t to, std::string textFormat = {});
    /// Shows the number at once, in the same way.
    void SetValue(int32_t value, std::string textFormat);

private:
    void Show(double value) override;
    bool ShowsStartAtOnce() const override { return false; }

    Handle<Engine::Label> _label;
    std::string _textFormat;
};

}  // namespace Velmora
