#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class AnimationClip;
class ClipPlayer;
}  // namespace Engine

namespace Velmora {

/// An animated piece of the interface. It plays on the application controller, so it comes to its end and calls back
/// even when its popup is hidden or destroyed meanwhile: `Bind` the callback.
class UIAnimationBase : public Engine::Component {
public:
    static void Describe(TypeBuilder<UIAnimationBase>& type);

    /// Plays it once. The routine may outlive the component.
    virtual Engine::Routine CoPlay() = 0;
    Engine::Routine CoPlay(Action<> callback);
    virtual void Play(Action<> callback = {});

    /// Hides what appears with its clip, and shows what goes with it.
    virtual void PrepareForPlay() = 0;
    /// Shows or hides everything as it was authored.
    virtual void ResetState() = 0;
};

/// One clip on one object, which it shows first.
class UIAnimation final : public UIAnimationBase {
public:
    enum class AnimState { None, EnableOnPlay, DisableOnEnd };

    static void Describe(TypeBuilder<UIAnimation>& type);

    AnimState State() const { return _state; }
    void SetActive(bool active);

    using UIAnimationBase::CoPlay;
    /// Ends at once below a hidden object, when the player is busy, and before its own object was first active or
    /// prepared.
    Engine::Routine CoPlay() override;
    void PrepareForPlay() override;
    void ResetState() override;

private:
    static Engine::Routine Run(Handle<UIAnimation> animation);
    void OnCreate() override { Init(); }
    void Init();

    /// By default the player on this object, which is added if need be.
    Handle<Engine::ClipPlayer> _anim;
    Shared<Engine::AnimationClip> _animationClip;
    AnimState _state = AnimState::None;

    bool _initialized = false;
    bool _originalObjectEnabledState = false;
};

ENUM_NAMES(UIAnimation::AnimState, None, EnableOnPlay, DisableOnEnd);

}  // namespace Velmora
