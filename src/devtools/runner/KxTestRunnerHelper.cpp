#include "devtools/runner/KxTestRunnerHelper.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"

namespace Kestrix::Testrunner {

DESCRIBE(KxTestRunnerHelper) {
    type.Base<Engine::Component>();
}

void KxTestRunnerHelper::StartRunner() {
    if (_isRunning.exchange(true))
        throw InvalidOperationException("Runner thread is currently alive. Cannot start test runner.");
    KxTestRunner runner{Fixtures, std::bind_front(&KxTestRunnerHelper::QueueFunction, this)};
    _runnerThread = std::jthread([this, runner = std::move(runner)](std::stop_token stop) {
        try {
            runner.Start(stop);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        _isRunning = false;
    });
}

void KxTestRunnerHelper::QueueFunction(std::function<Engine::Routine()> function) {
    const std::scoped_lock lock(_mutex);
    _functionQueue.push_back(std::move(function));
}

void KxTestRunnerHelper::OnUpdate() {
    std::unique_lock lock(_mutex);
    if (_functionQueue.empty()) return;
    const auto function = std::move(_functionQueue.front());
    _functionQueue.pop_front();
    lock.unlock();
    StartRoutine(function());
}

}  // namespace Kestrix::Testrunner
