#include "game/ux/animation/AnimatorTrigger.h"

#include "engine/animation/Animator.h"

namespace Velmora::AnimatorTrigger {

using namespace Engine;

Routine WaitForStartOfAnimation(Handle<Animator> animator, std::string stateName, Action<> callback) {
    while (animator && !animator->CurrentState().IsName(stateName)) co_await NextFrame();
    if (callback) callback();
}

Routine WaitForEndOfAnimation(Handle<Animator> animator, std::string stateName, Action<> callback) {
    return WaitForNormalizedTimeInAnimation(animator, std::move(stateName), std::move(callback), 1);
}

Routine WaitForNormalizedTimeInAnimation(Handle<Animator> animator, std::string stateName, Action<> callback,
                                         float normalizedTime) {
    co_await WaitForStartOfAnimation(animator, stateName);
    while (animator) {
        const AnimatorState state = animator->CurrentState();
        if (!state.IsName(stateName) || state.NormalizedTime >= normalizedTime) break;
        co_await NextFrame();
    }
    if (callback) callback();
}

}  // namespace Velmora::AnimatorTrigger
