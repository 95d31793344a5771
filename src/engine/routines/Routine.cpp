/*
 * Runs a coroutine from one wait to the next, through any routines nested in it. Each promise
 * points to the routine it is awaiting, and Advance, Current and ThrowIfFailed follow these
 * pointers inwards. A failure stays in its promise until ThrowIfFailed takes it out, either for
 * the awaiting parent or for whoever steps the outermost routine.
 */
#include "engine/routines/Routine.h"

namespace Engine {

Routine::~Routine() {
    if (_frame) _frame.destroy();
}

bool Routine::Step() {
    const bool waits = Advance(false);
    ThrowIfFailed();
    return waits;
}

const Wait& Routine::Current() const {
    static const Wait none;
    if (IsDone()) return none;
    const promise_type& promise = _frame.promise();
    return promise._nested ? promise._nested->Current() : promise._wait;
}

bool Routine::Advance(const bool& stopped) {
    while (!IsDone()) {
        promise_type& promise = _frame.promise();
        if (promise._nested && promise._nested->Advance(stopped)) return true;
        if (stopped) return false;
        // The nested routine lives in this frame and is destroyed as the resume goes on, so the
        // pointer must be gone first.
        promise._nested = nullptr;
        _frame.resume();
        if (_frame.done() || promise._nested) continue;
        // A condition that already holds goes round the loop without waiting. As `stopped` is a
        // reference, a stop made during the resume shows here.
        if (stopped || promise._wait.For != Wait::Kind::Condition || !promise._wait.Condition()) return true;
    }
    return false;
}

void Routine::ThrowIfFailed() {
    if (!_frame) return;
    promise_type& promise = _frame.promise();
    // A stopped routine is not resumed to receive the failure of the one nested in it.
    if (promise._nested) promise._nested->ThrowIfFailed();
    // Taken out as it is thrown, so a failure is reported once.
    if (promise._failure) std::rethrow_exception(std::exchange(promise._failure, nullptr));
}

void Routine::Nested::await_suspend(std::coroutine_handle<promise_type> parent) {
    parent.promise()._nested = &_routine;
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    _wait = std::move(wait);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle other) {
    return await_transform(While([other] { return other.IsRunning(); }));
}

}  // namespace Engine
