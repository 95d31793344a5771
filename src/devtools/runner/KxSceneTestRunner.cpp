#include "devtools/runner/KxSceneTestRunner.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "devtools/runner/KxTestRunnerHelper.h"

namespace Kestrix::Testrunner {

DESCRIBE(KxSceneTestRunner) {
    type.Base<Engine::Component>();
}

Handle<KxSceneTestRunner> KxSceneTestRunner::Build(Shared<IGameSpecificTestManager> manager) {
    const Handle<KxSceneTestRunner> trigger = Instance();
    trigger->_gameSpecificTestManager = manager;
    manager->InitTests();
    return trigger;
}

void KxSceneTestRunner::OnCreate() {
    Engine::Scenes::Loaded().Add(this, &KxSceneTestRunner::OnSceneLoaded);
}

void KxSceneTestRunner::Disable() {
    Engine::Scenes::Loaded().Remove(this, &KxSceneTestRunner::OnSceneLoaded);
}

void KxSceneTestRunner::OnSceneLoaded(const std::string& scene, Engine::LoadMode mode) {
    Console::Log(Format("Scene Loaded, name: {0}, mode: {1}. Starting tests.", scene,
                        mode == Engine::LoadMode::Single ? "Single" : "Additive"));
    Disable();
    StartRoutine(StartTests());
}

Engine::Routine KxSceneTestRunner::StartTests() {
    Console::Log("SceneTestRunner is starting tests");
    Console::Log("Starting KxTestRunner..");
    while (!_gameSpecificTestManager->IsGameLoaded()) co_await Engine::Seconds(2);
    KxTestRunnerHelper::Instance()->StartRunner();
    Console::Log("KxTestRunner started!");
}

}  // namespace Kestrix::Testrunner
