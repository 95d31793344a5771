/*
 * Plays the events of a sequence in order, and the animations of each event in order, either
 * waiting for an animation to end or starting it on the application controller and pausing for a
 * delay. Play prepares the whole sequence and then goes through the base class to CoPlay.
 * PrepareForPlay and ResetState pass over the same animations by way of ForEachAnimation.
 */
#include "game/ux/animation/UIAnimationSequencer.h"

#include "core/types/Describe.h"
#include "game/shell/GameManager.h"

namespace Velmora {
namespace {

using namespace Engine;

// Works on its own copy of the event, so ReplaceAnimations does not touch the event under way,
// only those still to come.
Routine PlayEvent(UIAnimationSequencer::UIAnimationEvent event) {
    for (int i = 0; i < event.Animation.Count(); ++i) {
        const Handle<UIAnimationBase> animation = event.Animation[i];
        if (!animation) continue;

        const bool isLast = i + 1 == event.Animation.Count();
        // Of three animations, the first two follow WaitTillEndOfAnim and DelayBetween, the third
        // the AtEnd pair; a lone animation counts as the last.
        if (isLast ? event.WaitAtEndTillEndOfAnim : event.WaitTillEndOfAnim) {
            co_await animation->CoPlay();
        } else {
            // Not awaited, so it can overlap the animations after it and still be playing when the
            // sequence ends.
            Game().StartRoutine(animation->CoPlay());
            co_await Seconds(isLast ? event.DelayAtEnd : event.DelayBetween);
        }
    }
}

Routine PlayEvents(Handle<UIAnimationSequencer> sequencer) {
    for (int i = 0; sequencer && i < sequencer->Sequence.Count(); ++i) co_await PlayEvent(sequencer->Sequence[i]);
}

}  // namespace

DESCRIBE(UIAnimationSequencer::UIAnimationEvent) {
    type.FIELDS(Name, Animation, WaitTillEndOfAnim, DelayBetween, WaitAtEndTillEndOfAnim, DelayAtEnd);
}

DESCRIBE(UIAnimationSequencer) {
    type.Base<UIAnimationBase>().FIELDS(Sequence);
}

void UIAnimationSequencer::ReplaceAnimations(std::string_view eventName, const Animations& animations) {
    for (UIAnimationEvent& event : Sequence) {
        if (event.Name == eventName) event.Animation = animations;
    }
}

Routine UIAnimationSequencer::CoPlay() {
    return PlayEvents(this);
}

void UIAnimationSequencer::Play(Action<> callback) {
    // Prepared together up front, so that what a later animation reveals is already hidden while
    // earlier ones play.
    PrepareForPlay();
    UIAnimationBase::Play(std::move(callback));
}

void UIAnimationSequencer::PrepareForPlay() {
    ForEachAnimation(&UIAnimationBase::PrepareForPlay);
}

void UIAnimationSequencer::ResetState() {
    ForEachAnimation(&UIAnimationBase::ResetState);
}

void UIAnimationSequencer::ForEachAnimation(void (UIAnimationBase::*operation)()) const {
    for (const UIAnimationEvent& event : Sequence) {
        for (const Handle<UIAnimationBase>& animation : event.Animation) {
            if (animation) (animation.Get()->*operation)();
        }
    }
}

}  // namespace Velmora
