/*
 * Waits for a scene load, then for the game, and then starts the test run. Enabling the component
 * subscribes it to scene loads; the first load unsubscribes it and starts a routine that polls the
 * game's manager. That manager may be handed over before or after the load, since the routine
 * waits for it too.
 */
#include "devtools/runner/KxSceneTestRunner.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "devtools/runner/KxTestRunnerHelper.h"
#include "devtools/runner/KxTestRunnerUtils.h"

namespace Kestrix::Testrunner {

// The trigger writes its steps as errors, so that they stand out in a build's log.

DESCRIBE(KxSceneTestRunner) {
    type.Base<Engine::Component>();
}

Handle<KxSceneTestRunner> KxSceneTestRunner::Build(Shared<IGameSpecificTestManager> manager) {
    // An object that already exists is reused, and Init then replaces its manager.
    const auto trigger = KxTestRunnerUtils::CreateObjectIfRequired<KxSceneTestRunner>(std::string(ObjectName));
    trigger->Init(std::move(manager));
    return trigger;
}

void KxSceneTestRunner::Init(Shared<IGameSpecificTestManager> manager) {
    _gameSpecificTestManager = std::move(manager);
    if (_gameSpecificTestManager) _gameSpecificTestManager->InitTests();
}

void KxSceneTestRunner::OnCreate() {
    Console::LogError("KxSceneTestRunner created");
    // The trigger has to survive the very scene change that it waits for.
    Owner().KeepAcrossScenes();
}

void KxSceneTestRunner::OnEnable() {
    Console::LogError(Format("KxSceneTestRunner enabled, listener enabled: {0}", _listenerEnabled ? "True" : "False"));
    if (_listenerEnabled) Engine::Scenes::Loaded().AddUnique(this, &KxSceneTestRunner::OnSceneLoaded);
}

void KxSceneTestRunner::Disable() {
    Engine::Scenes::Loaded().Remove(this, &KxSceneTestRunner::OnSceneLoaded);
    _listenerEnabled = false;
}

void KxSceneTestRunner::OnSceneLoaded(const std::string& scene, Engine::LoadMode mode) {
    const std::string line = Format("Scene Loaded, name: {0}, mode: {1}. Starting tests.", scene,
                                    mode == Engine::LoadMode::Single ? "Single" : "Additive");
    _log.Info(line);
    Console::LogError(line);
    // Unsubscribes before the routine starts, so that a further load during the wait cannot start
    // a second run.
    Disable();
    StartRoutine(StartTests());
}

Engine::Routine KxSceneTestRunner::StartTests() {
    Console::LogError("SceneTestRunner is starting tests");
    // The helper is built before the wait, but its runner starts only after it.
    KxTestRunnerHelper::Build();
    _log.Info("Starting KxTestRunner..");
    // A trigger that a scene holds may be handed its game only after the load.
    while (!_gameSpecificTestManager || !_gameSpecificTestManager->IsGameLoaded()) co_await Engine::Seconds(2);
    KxTestRunnerHelper::StartRunner();
    _log.Info("KxTestRunner started!");
}

}  // namespace Kestrix::Testrunner
