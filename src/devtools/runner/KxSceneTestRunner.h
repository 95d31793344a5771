#pragma once

#include "core/logging/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace Kestrix::Testrunner {

/// What a test run needs of the game.
class IGameSpecificTestManager {
public:
    virtual ~IGameSpecificTestManager() = default;

    /// Tests may start.
    virtual bool IsGameLoaded() = 0;
    /// Makes the game ready for tests.
    virtual void InitTests() = 0;
    /// Starts the player over.
    virtual void ResetPlayer() = 0;
    /// The player's id, as text.
    virtual std::string GetGuid() = 0;
};

/// Starts one test run: after the next scene load, as soon as the game says that it has loaded. It is kept across
/// scenes, and starts nothing more after that.
class KxSceneTestRunner final : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "KxSceneTestRunner";

    static void Describe(TypeBuilder<KxSceneTestRunner>& type);

    /// On the object of that name, which is made if there is none.
    static Handle<KxSceneTestRunner> Build(Shared<IGameSpecificTestManager> manager);
    void Init(Shared<IGameSpecificTestManager> manager);

    /// For good: no later scene load or enabling listens again.
    void Disable();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Disable(); }
    void OnSceneLoaded(const std::string& scene, Engine::LoadMode mode);
    Engine::Routine StartTests();

    bool _listenerEnabled = true;
    ILog& _log = LogManager::GetLogger<KxSceneTestRunner>();
    Shared<IGameSpecificTestManager> _gameSpecificTestManager;
};

}  // namespace Kestrix::Testrunner
