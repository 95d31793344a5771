#include "devtools/runner/KxTestRunnerHelper.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "devtools/runner/KxTestRunnerUtils.h"

namespace Kestrix::Testrunner {

/// The queue is shared with the runner's thread; the rest belongs to the main thread.
struct KxTestRunnerHelper::Run {
    Handle<KxTestRunnerHelper> _instance;
    std::mutex _queueMutex;
    std::deque<std::function<Engine::Routine()>> _functionQueue;
    std::jthread _runnerThread;
    std::atomic<bool> _isThreadAlive = false;
    /// Held from the start of a run until the main thread sees its thread's end.
    std::shared_ptr<KxTestRunner> _testRunner;
};

DESCRIBE(KxTestRunnerHelper) {
    type.Base<Engine::Component>();
}

KxTestRunnerHelper::Run& KxTestRunnerHelper::Current() {
    static Run s_run;
    return s_run;
}

Handle<KxTestRunnerHelper> KxTestRunnerHelper::Instance() {
    Build();
    return Current()._instance;
}

void KxTestRunnerHelper::Build() {
    if (Current()._instance) return;
    Console::Log("KxTestRunnerHelper Build, new instance");
    Current()._instance =
        KxTestRunnerUtils::CreateObjectIfRequired<KxTestRunnerHelper>(std::string(TestRunnerHelperName));
}

void KxTestRunnerHelper::StartRunner() {
    Run& run = Current();
    if (run._isThreadAlive)
        throw InvalidOperationException("Runner thread is currently alive. Cannot start test runner.");
    if (run._testRunner)
        throw InvalidOperationException("Test runner is currently running tests. Cannot start test runner.");

    // Only the main thread can make the helper that runs the tests' routines.
    Build();
    run._testRunner = KxTestRunner::ExecutingAssemblyClasses();
    run._isThreadAlive = true;
    run._runnerThread = std::jthread([&run, runner = run._testRunner](std::stop_token stop) {
        try {
            runner->Start(&KxTestRunnerHelper::QueueFunction, stop);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        run._isThreadAlive = false;
    });
}

bool KxTestRunnerHelper::IsRunning() {
    return Current()._testRunner != nullptr;
}

void KxTestRunnerHelper::QueueFunction(std::function<Engine::Routine()> function) {
    Run& run = Current();
    const std::scoped_lock lock(run._queueMutex);
    run._functionQueue.push_back(std::move(function));
}

void KxTestRunnerHelper::OnCreate() {
    Owner().KeepAcrossScenes();
}

void KxTestRunnerHelper::OnUpdate() {
    Run& run = Current();
    if (run._testRunner && !run._isThreadAlive) {
        run._runnerThread = {};
        run._testRunner = {};
    }

    std::unique_lock lock(run._queueMutex);
    if (run._functionQueue.empty()) return;
    const auto function = std::move(run._functionQueue.front());
    run._functionQueue.pop_front();
    lock.unlock();
    StartRoutine(function());
}

void KxTestRunnerHelper::OnDestroy() {
    // A run that waits for routines which no frame will start again must not be left waiting.
    Run& run = Current();
    run._runnerThread = {};
    run._testRunner = {};
    const std::scoped_lock lock(run._queueMutex);
    run._functionQueue.clear();
}

}  // namespace Kestrix::Testrunner
