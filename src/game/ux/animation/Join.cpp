/*
 * Runs a group of routines side by side on one component and checks them once a frame until none
 * is running.
 */
#include "game/ux/animation/Join.h"

namespace Velmora::Join {

using namespace Engine;

Routine WaitAll(Handle<Component> context, std::vector<Routine> tasks) {
    List<RoutineHandle> started;
    for (Routine& task : tasks) started.Add(context->StartRoutine(std::move(task)));
    while (started.Any([](const RoutineHandle& task) { return task.IsRunning(); })) co_await NextFrame();
}

}  // namespace Velmora::Join
