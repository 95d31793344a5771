#pragma once

#include <atomic>
#include <deque>
#include <thread>

#include "devtools/runner/KxTestRunner.h"
#include "engine/scene/Component.h"

namespace Kestrix::Testrunner {

/// The main thread's half of a test run: it starts one queued routine a frame, and owns the runner's thread. There is
/// one for the process, on an object of its own that is kept across scenes.
class KxTestRunnerHelper final : public Engine::Component {
public:
    static constexpr std::string_view TestRunnerHelperName = "KxTestRunnerHelperSceneObject";

    static void Describe(TypeBuilder<KxTestRunnerHelper>& type);

    /// Builds the helper when there is none.
    static Handle<KxTestRunnerHelper> Instance();
    static void Build();

    /// Runs the game's tests on a thread of their own. Throws while a run is under way, and until the main thread
    /// has seen the end of the last one.
    static void StartRunner();
    /// From the start of a run until the frame after its thread has ended.
    static bool IsRunning();

    /// From any thread.
    static void QueueFunction(std::function<Engine::Routine()> function);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    struct Run;
    static Run& Current();
};

}  // namespace Kestrix::Testrunner
