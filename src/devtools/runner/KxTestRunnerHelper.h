#pragma once

#include <atomic>
#include <deque>
#include <thread>

#include "devtools/runner/KxTestRunner.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Testrunner {

/// The main thread's half of a test run: it owns the runner's thread, and starts one queued routine a frame.
class KxTestRunnerHelper final : public Sdk::Core::SingletonBehaviour<KxTestRunnerHelper> {
public:
    static void Describe(TypeBuilder<KxTestRunnerHelper>& type);

    /// What a run goes through, in this order.
    List<KxFixtureClass> Fixtures;

    /// Throws while a run is under way.
    void StartRunner();
    bool IsRunning() const { return _isRunning; }

    /// From any thread.
    void QueueFunction(std::function<Engine::Routine()> function);

private:
    void OnUpdate() override;
    void OnDestroy() override { _runnerThread = {}; }

    std::mutex _mutex;
    std::deque<std::function<Engine::Routine()>> _functionQueue;
    std::atomic<bool> _isRunning = false;
    /// Last, so that it is stopped and joined before what it uses goes.
    std::jthread _runnerThread;
};

}  // namespace Kestrix::Testrunner
