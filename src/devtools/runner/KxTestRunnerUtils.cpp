/*
 * Steps a routine by hand, so that an exception thrown inside it ends up in a callback instead of
 * escaping to whoever runs the routine. Both entry points turn away a routine that is already
 * done, reporting that as an error, and otherwise hand over to one loop that passes on what the
 * routine yields and reports once at its end.
 */
#include "devtools/runner/KxTestRunnerUtils.h"

namespace Kestrix::Testrunner::KxTestRunnerUtils {

using Engine::Routine;

namespace {

Routine Drive(Routine routine, Action<std::exception_ptr> onDone) {
    std::exception_ptr failure;
    while (true) {
        try {
            if (!routine.Step()) break;
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        co_await routine.Current();
    }
    // A null pointer here means success. The call stands outside the try, so an exception from the
    // handler is not taken for the routine's own.
    onDone(failure);
}

}  // namespace

Routine RunThrowingIterator(Routine routine, Action<> onSuccess, Action<std::exception_ptr> onError) {
    if (routine.IsDone()) {
        onError(std::make_exception_ptr(InvalidOperationException(
            "The runner was handed no routine: every function marked for it, set-up and tear-down included, must "
            "return one")));
        co_return;
    }
    co_await Drive(std::move(routine), [onSuccess = std::move(onSuccess), onError = std::move(onError)](auto failure) {
        failure ? onError(failure) : onSuccess();
    });
}

Routine RunThrowingIteratorStack(Routine routine, Action<std::exception_ptr> onDone) {
    if (routine.IsDone()) {
        onDone(std::make_exception_ptr(NullReferenceException("There is no routine to run")));
        co_return;
    }
    co_await Drive(std::move(routine), std::move(onDone));
}

std::string PseudoShortId(int length) {
    return Guid::NewGuid().ToString().substr(0, length);
}

}  // namespace Kestrix::Testrunner::KxTestRunnerUtils
