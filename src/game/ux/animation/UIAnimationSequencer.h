#pragma once

#include "game/ux/animation/UIAnimation.h"

namespace Velmora {

/// Plays named groups of animations one after another. It must not contain itself.
class UIAnimationSequencer final : public UIAnimationBase {
public:
    using Animations = List<Handle<UIAnimationBase>>;

    /// After starting an animation, it waits either for its end or for a delay.
    struct UIAnimationEvent {
        static void Describe(TypeBuilder<UIAnimationEvent>& type);

        std::string Name;
        Animations Animation{};
        // For every animation but the last.
        bool WaitTillEndOfAnim = false;
        float DelayBetween = 0;
        // For the last.
        bool WaitAtEndTillEndOfAnim = false;
        float DelayAtEnd = 0;
    };

    static void Describe(TypeBuilder<UIAnimationSequencer>& type);

    List<UIAnimationEvent> Sequence;

    // Of every event with that name. The list is copied, so fill it first.
    void ReplaceAnimations(std::string_view eventName, const Animations& animations);
    void ClearAnimations(std::string_view eventName) { ReplaceAnimations(eventName, {}); }

    using UIAnimationBase::CoPlay;
    /// Unlike `Play`, this does not prepare.
    Engine::Routine CoPlay() override;
    void Play(Action<> callback = {}) override;
    void PrepareForPlay() override;
    void ResetState() override;

private:
    void ForEachAnimation(void (UIAnimationBase::*operation)()) const;
};

}  // namespace Velmora
