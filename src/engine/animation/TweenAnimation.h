#pragma once

#include "engine/animation/AnimatedField.h"
#include "engine/animation/Tween.h"
#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Component.h"

namespace Engine {

/// An authored tween of one field of its object. It can be found by its id once the component has been created.
class TweenAnimation final : public Component {
public:
    static void Describe(TypeBuilder<TweenAnimation>& type);

    Tween& GetTween();
    void Play() { GetTween().Play(); }
    void PlayBackwards() { GetTween().PlayBackwards(); }
    void Rewind() { GetTween().Rewind(); }
    void Restart() { GetTween().Restart(); }

    std::string Id;
    /// As `AnimatedField` takes it.
    std::string Field;
    /// Either may be left out for the value that the field has when the tween first touches it. With a `From`, that is
    /// at once: the field waits at the start.
    Optional<AnimatedValue> From, To;
    /// Both are added to that value.
    bool Relative = false;
    float Duration = 0.3f;
    float Delay = 0;
    Engine::Ease Ease = Ease::OutQuad;
    int Loops = 1;
    bool Yoyo = false;
    bool Unscaled = false;
    bool PlayOnEnable = false;
    AuthoredHandlers<> OnComplete;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(float t);

    Shared<Tween> _tween;
    std::optional<AnimatedField> _field;
    Vec4 _rest;
};

}  // namespace Engine
