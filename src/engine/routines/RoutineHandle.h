#pragma once

#include <memory>

namespace Engine {

struct StartedRoutine;

/// Refers to a started routine. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// False once the routine has ended or been stopped, and for an empty handle.
    bool IsRunning() const;
    /// No further step runs. Harmless when not running, and allowed from inside the routine, which then runs on to its
    /// next `co_await`.
    void Stop() const;

    /// Whether the handle was ever given a routine, running or not.
    explicit operator bool() const { return _started != nullptr; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;

    explicit RoutineHandle(std::shared_ptr<StartedRoutine> started) : _started(std::move(started)) {}

    std::shared_ptr<StartedRoutine> _started;
};

}  // namespace Engine
