#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Velmora::AnimatorTrigger {

// Routines that wait for a state of a machine and then call back, if there is a callback. They also do so when the
// machine is gone, and when it has not entered the state within a few seconds.

Engine::Routine WaitForStartOfAnimation(Handle<Engine::Animator> animator, std::string stateName,
                                        Action<> callback = {});
/// Until the state has been entered, and then been left or played through.
Engine::Routine WaitForEndOfAnimation(Handle<Engine::Animator> animator, std::string stateName, Action<> callback = {});
Engine::Routine WaitForNormalizedTimeInAnimation(Handle<Engine::Animator> animator, std::string stateName,
                                                 Action<> callback, float normalizedTime);

}  // namespace Velmora::AnimatorTrigger
