#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Director;
}

/// A staged scene shows one director's object at a time.
namespace Velmora::StoryHelpers {

void EnableDirector(const Handle<Engine::Director>& director);
void DisableDirector(const Handle<Engine::Director>& director);
void SwapDirectors(Handle<Engine::Director>& current, const Handle<Engine::Director>& next,
                   const Action<>& callback = {});

/// Until its time reaches the end or goes backwards. A paused director keeps the routine waiting.
Engine::Routine WaitForEndOfDirector(Handle<Engine::Director> director, Action<> callback = {});

}  // namespace Velmora::StoryHelpers
