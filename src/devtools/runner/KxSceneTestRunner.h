#pragma once

#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Testrunner {

/// What a test run needs of the game.
class IGameSpecificTestManager {
public:
    virtual ~IGameSpecificTestManager() = default;

    virtual bool IsGameLoaded() = 0;
    virtual void InitTests() = 0;
};

/// Starts one test run: after the next scene load, as soon as the game says that it has loaded.
class KxSceneTestRunner final : public Sdk::Core::SingletonBehaviour<KxSceneTestRunner> {
public:
    static void Describe(TypeBuilder<KxSceneTestRunner>& type);

    static Handle<KxSceneTestRunner> Build(Shared<IGameSpecificTestManager> manager);

    /// For good: no later scene load starts a run.
    void Disable();

private:
    void OnCreate() override;
    void OnDisable() override { Disable(); }
    void OnSceneLoaded(const std::string& scene, Engine::LoadMode mode);
    Engine::Routine StartTests();

    Shared<IGameSpecificTestManager> _gameSpecificTestManager;
};

}  // namespace Kestrix::Testrunner
