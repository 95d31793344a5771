#pragma once

#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Velmora::Join {

/// Starts every task on `context`, and ends when each has ended, failed or been stopped.
Engine::Routine WaitAll(Handle<Engine::Component> context, std::vector<Engine::Routine> tasks);

template <std::same_as<Engine::Routine>... Tasks>
Engine::Routine WaitAll(Handle<Engine::Component> context, Tasks... tasks) {
    std::vector<Engine::Routine> all;
    (all.push_back(std::move(tasks)), ...);
    return WaitAll(context, std::move(all));
}

}  // namespace Velmora::Join
