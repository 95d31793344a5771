/*
 * Passes changes of a component's state on to the Lifecycle, and its routines to the host's
 * scheduler. The component itself keeps flags and the handles of routines it has started, through
 * which it can stop them all.
 */
#include "engine/scene/Component.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/PerHost.h"

namespace Engine {

DESCRIBE(Component) {
    type.Base<Object>().Abstract().Property("Enabled", &Component::IsEnabled, &Component::SetEnabled);
}

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Before it has an owner only the flag is stored.
    if (_owner) Lifecycle::Get().Refresh(*this);
}

void Component::Destroy() {
    Lifecycle::Get().DestroyLater(*this);
}

bool Component::IsBeingDestroyed() const {
    return _doomed || _owner->IsBeingDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_owner->IsActiveInHierarchy()) {
        Console::LogWarning("A routine was not started, because '" + _owner->Path() + "' is inactive");
        return {};
    }
    return PerHost<RoutineScheduler>().Start(std::move(routine), _routines);
}

void Component::StopAllRoutines() {
    // The list is emptied first, because stopping destroys the locals of a routine, and their
    // destructors may start or stop others.
    for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

void Component::OnUpdate() {
    Lifecycle::Get().SkipUpdates(*this);
}

void Component::OnLateUpdate() {
    Lifecycle::Get().SkipLateUpdates(*this);
}

}  // namespace Engine
