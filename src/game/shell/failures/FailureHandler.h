#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "engine/platform/SaveHealth.h"
#include "engine/routines/Routine.h"
#include "pipeline/Protocol.h"

namespace Velmora {

class GameManager;

/// Turns the pipeline's failures and the service's notices into what the player sees: a notice with a way on, or a
/// reload.
class FailureHandler {
public:
    explicit FailureHandler(GameManager& game) : _game(game) {}
    ~FailureHandler();
    FailureHandler(const FailureHandler&) = delete;
    FailureHandler& operator=(const FailureHandler&) = delete;

    void OnSessionRequested(bool hasDeviceToken) { _firstLoad = !hasDeviceToken; }
    void OnSessionCreated() { _firstLoad = _hasRetriedFirstLoad = false; }

    void OnError(Lumo::Sdk::SdkTransportError kind, const std::string& error);
    void OnServerStatus(const Lumo::Sdk::ServerStatus& status);
    /// From now on, tells the player once when their progress (the models, or the preferences that hold who they are)
    /// is no longer saved on the device, and why, and once when it is saved again. Online the service keeps the models,
    /// but a device token that is not saved loses the player at the next start all the same.
    void WatchSaves();
    void OnSaveProblem(Engine::SaveProblem problem);
    /// After every popup has been closed: a save notice that the player had not yet closed is told again.
    void OnScreenCleared();
    /// Sets a copy of the damaged save aside and asks whether to try again or to begin anew. Nothing is loaded or saved
    /// meanwhile, and the frames go on while the copy waits for the disk.
    void OnDamagedSave(const Path& file);
    /// Deletes every file of the save, and then the device forgets the player and the game reloads. A disk that does
    /// not answer is waited for with frames drawn; a deletion that fails leaves what is left of the save damaged, and
    /// the start after the reload asks again.
    static Engine::Routine BeginAnew();
    /// Tells that a file of the save is there but cannot be read, and offers only to try again: nothing is loaded,
    /// and nothing is written over it.
    void OnUnreadableSave(const Path& file, const std::string& reason);

private:
    Engine::Routine SetAsideAndAsk(Path file);

    GameManager& _game;
    bool _isWatchingSaves = false;
    EventToken _watchingSaves{};
    /// What the player was last told of the saves, and whether that notice still waits to be closed. The popup's
    /// button may outlive this handler.
    Engine::SaveProblem _toldSaveProblem = Engine::SaveProblem::None;
    std::shared_ptr<bool> _isSaveNoticeOpen = std::make_shared<bool>(false);
    /// A device's very first session gets one silent second try.
    bool _firstLoad = false;
    bool _hasRetriedFirstLoad = false;
};

}  // namespace Velmora
