#include "game/ux/animation/AnimatorTrigger.h"

#include "core/logging/Console.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"

namespace Velmora::AnimatorTrigger {

using namespace Engine;

namespace {

/// How long, in real time, a machine may take to enter the state that its caller waits for. A state that stands before
/// it lasts two seconds at most; one that never comes, as from a machine that lacks it, would hold the caller for ever,
/// and with it a screen that blocks the player meanwhile.
constexpr float c_secondsToEnter = 5;

}  // namespace

Routine WaitForStartOfAnimation(Handle<Animator> animator, std::string stateName, Action<> callback) {
    for (float waited = 0; animator && !animator->CurrentState().IsName(stateName); waited += Time::UnscaledDelta()) {
        if (waited >= c_secondsToEnter) {
            Console::LogWarning(Format("{0} did not enter the state \"{1}\" in {2} seconds, and is not waited for",
                                       animator->Owner().Name(), stateName, c_secondsToEnter));
            break;
        }
        co_await NextFrame();
    }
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
