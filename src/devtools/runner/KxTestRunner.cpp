#include "devtools/runner/KxTestRunner.h"

#include "core/logging/Console.h"

namespace Kestrix::Testrunner {

using Engine::Routine;

void KxFixtureMethod::Run(Instance classInstance, const Queue& queue, std::stop_token stop) {
    {
        const std::scoped_lock lock(_mutex);
        _isRunning = true;
    }
    const auto begin = [self = shared_from_this(), classInstance] { return self->RunIterator(classInstance, self); };
    if (queue) {
        queue(begin);
    } else {
        Routine routine = begin();
        while (routine.Step()) continue;
    }
    std::unique_lock lock(_mutex);
    _ended.wait(lock, stop, [this] { return !_isRunning; });
}

Routine KxFixtureMethod::RunIterator(Instance classInstance,
                                     [[maybe_unused]] std::shared_ptr<KxFixtureMethod> keepAlive) {
    std::exception_ptr failure;
    try {
        Routine test = _method(classInstance.get());
        if (test.IsDone()) throw InvalidOperationException("The test returned no routine, which every test must");
        co_await std::move(test);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::scoped_lock lock(_mutex);
    _exceptionDuringInvoke = std::move(failure);
    _isRunning = false;
    _ended.notify_all();
}

std::exception_ptr KxFixtureMethod::Failure() const {
    const std::scoped_lock lock(_mutex);
    return _exceptionDuringInvoke;
}

void KxTestRunner::Start(std::stop_token stop) const {
    for (const KxFixtureClass& fixture : Fixtures) {
        const KxFixtureMethod::Instance instance = fixture.Create();
        for (const auto& method : fixture.Methods) {
            method->Run(instance, Queue, stop);
            if (stop.stop_requested()) return;
            if (const std::exception_ptr failure = method->Failure()) {
                Console::LogWarning(Format("FAILED {0}.{1}: {2}", fixture.Name, method->Name, ErrorText(failure)));
            } else {
                Console::Log(Format("PASSED {0}.{1}", fixture.Name, method->Name));
            }
        }
    }
}

}  // namespace Kestrix::Testrunner
