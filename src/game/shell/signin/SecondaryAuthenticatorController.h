#pragma once

#include "engine/routines/Routine.h"
#include "game/shell/signin/SecondaryAuthenticatorManager.h"

namespace Velmora {

class GameManager;

/// The player's side of the platform sign-in: the question, the time-out, and the choice between two saved games. Every
/// way through ends by setting the controller's `SecondaryAuthenticatorLoginPromptDone`.
class SecondaryAuthenticatorController final : public Object {
public:
    explicit SecondaryAuthenticatorController(GameManager& game);

    Event<bool> GameSaveStatusChanged;

    /// Whether this game is linked to the platform's account.
    bool IsGameSaved() const { return _isGameSaved; }
    bool IsLoggedIn() const { return _manager.IsAuthenticated(); }

    /// False, having done nothing, unless the player signed in last time.
    bool AutoLogin();
    /// A player who has declined is asked again only explicitly.
    void AskLogin(bool isExplicitLoginAttempt);
    void Login();
    void Logout();

    void ReportFTUEVerdictCompleted();

private:
    using Link = SecondaryAuthenticatorManager::Link;

    void OnLogin(const Optional<Link>& link);
    void OnSaveChosen(Guid restoreToken, bool restore);
    Engine::Routine TimeOut();
    void SetGameSaved(bool saved);

    GameManager& _game;
    SecondaryAuthenticatorManager _manager;
    Engine::RoutineHandle _timeOut;
    bool _isGameSaved = false;
};

}  // namespace Velmora
