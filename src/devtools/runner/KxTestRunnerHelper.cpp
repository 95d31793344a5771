#include "devtools/runner/KxTestRunnerHelper.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "devtools/runner/KxTestRunnerUtils.h"

namespace Kestrix::Testrunner {

/// The queue is shared with the runner's thread; the rest belongs to the main thread.
struct KxTestRunnerHelper::Run {
    Handle<KxTestRunnerHelper> Instance;
    std::mutex QueueMutex;
    std::deque<std::function<Engine::Routine()>> FunctionQueue;
    std::jthread RunnerThread;
    std::atomic<bool> IsThreadAlive = false;
    /// Held from the start of a run until the main thread sees its thread's end.
    std::shared_ptr<KxTestRunner> TestRunner;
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
    return Current().Instance;
}

void KxTestRunnerHelper::Build() {
    if (Current().Instance) return;
    Console::Log("KxTestRunnerHelper Build, new instance");
    Current().Instance =
        KxTestRunnerUtils::CreateObjectIfRequired<KxTestRunnerHelper>(std::string(TestRunnerHelperName));
}

void KxTestRunnerHelper::StartRunner() {
    Run& run = Current();
    if (run.IsThreadAlive)
        throw InvalidOperationException("Runner thread is currently alive. Cannot start test runner.");
    if (run.TestRunner)
        throw InvalidOperationException("Test runner is currently running tests. Cannot start test runner.");

    // Only the main thread can make the helper that runs the tests' routines.
    Build();
    run.TestRunner = KxTestRunner::ExecutingAssemblyClasses();
    run.IsThreadAlive = true;
    run.RunnerThread = std::jthread([&run, runner = run.TestRunner](std::stop_token stop) {
        try {
            runner->Start(&KxTestRunnerHelper::QueueFunction, stop);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        run.IsThreadAlive = false;
    });
}

bool KxTestRunnerHelper::IsRunning() {
    return Current().TestRunner != nullptr;
}

void KxTestRunnerHelper::QueueFunction(std::function<Engine::Routine()> function) {
    Run& run = Current();
    const std::scoped_lock lock(run.QueueMutex);
    run.FunctionQueue.push_back(std::move(function));
}

void KxTestRunnerHelper::OnCreate() {
    Owner().KeepAcrossScenes();
}

void KxTestRunnerHelper::OnUpdate() {
    Run& run = Current();
    if (run.TestRunner && !run.IsThreadAlive) {
        run.RunnerThread = {};
        run.TestRunner = {};
    }

    std::unique_lock lock(run.QueueMutex);
    if (run.FunctionQueue.empty()) return;
    const auto function = std::move(run.FunctionQueue.front());
    run.FunctionQueue.pop_front();
    lock.unlock();
    StartRoutine(function());
}

void KxTestRunnerHelper::OnDestroy() {
    // A run that waits for routines which no frame will start again must not be left waiting.
    Run& run = Current();
    run.RunnerThread = {};
    run.TestRunner = {};
    const std::scoped_lock lock(run.QueueMutex);
    run.FunctionQueue.clear();
}

}  // namespace Kestrix::Testrunner
