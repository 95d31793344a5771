#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Wait.h"

namespace Engine {

/// A coroutine that runs over frames. It does nothing until it is started (`Component::StartRoutine`), awaited by
/// another routine or stepped by hand. It can `co_await` a `Wait`, a nested `Routine`, a `RoutineHandle` or an
/// `Operation`.
///
/// It outlives the call that made it: take arguments by value, and never make a lambda with captures a routine.
class [[nodiscard]] Routine {
public:
    class promise_type;

    /// A routine without steps.
    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine();

    /// Runs up to the next wait, of this routine or a nested one, whether or not the last wait is over. False once the
    /// routine has ended; throws what ended it.
    bool Step();
    /// What the last step stopped at. Awaiting it makes the caller wait in the routine's place.
    const Wait& Current() const;
    bool IsDone() const { return !_frame || _frame.done(); }

private:
    friend class RoutineScheduler;
    class Nested;

    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}
    /// As Step, but keeps a failure to itself and goes no further once `stopped` is set.
    bool Advance(const bool& stopped);
    void ThrowIfFailed();

    std::coroutine_handle<promise_type> _frame;
};

/// A nested routine begins at once; when it ends its parent goes on in the same step, or receives its exception.
class Routine::Nested : public std::suspend_always {
public:
    explicit Nested(Routine routine) : _routine(std::move(routine)) {}
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() { _routine.ThrowIfFailed(); }

private:
    Routine _routine;
};

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _failure = std::current_exception(); }

    Nested await_transform(Routine routine) { return Nested(std::move(routine)); }
    std::suspend_always await_transform(Wait wait);
    /// Until that routine has ended or been stopped.
    std::suspend_always await_transform(RoutineHandle other);
    template <Operation T>
    std::suspend_always await_transform(T operation) {
        return await_transform(Until([operation] { return !operation || operation->IsDone(); }));
    }

private:
    friend class Routine;

    Wait _wait;
    Routine* _nested = nullptr;
    std::exception_ptr _failure;
};

}  // namespace Engine
