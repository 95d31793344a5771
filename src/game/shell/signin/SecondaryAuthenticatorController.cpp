/*
 * Runs the platform sign-in for the player and records whether this game is linked to the
 * platform's account. Login starts a time-out next to the manager's request, and the answer leads
 * to a failure, a finished link, or a popup that asks which of two games to keep. The manager does
 * the signing in and remembers the player's wish, while this class drives the popups, the
 * pipeline's restore or overwrite, and the flags on the game.
 */
#include "game/shell/signin/SecondaryAuthenticatorController.h"

#include "core/logging/Log.h"
#include "engine/platform/Preferences.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/signin/SaveFoundPopup.h"
#include "game/shell/signin/SecondaryAuthenticatorLoginPopup.h"
#include "game/ux/Popups.h"
#include "model/content/Config.h"

namespace Velmora {

namespace {

ILog& Log() {
    return LogManager::GetLogger("SecondaryAuthenticatorController");
}

}  // namespace

// The manager receives its pipeline here, so the game must have one before this controller is
// built.
SecondaryAuthenticatorController::SecondaryAuthenticatorController(GameManager& game)
    : _game(game), _manager(game.Pipeline) {}

bool SecondaryAuthenticatorController::AutoLogin() {
    if (!_manager.CanAutoLogin()) return false;
    Login();
    return true;
}

void SecondaryAuthenticatorController::AskLogin(bool isExplicitLoginAttempt) {
    // Marking the prompt as done matters even when no popup opens, since this path has no later
    // answer that would do it.
    if (!isExplicitLoginAttempt && !_manager.CanAskLogin()) {
        _game.SecondaryAuthenticatorLoginPromptDone = true;
        return;
    }
    // On top, as the loading screen and the settings are.
    OpenOnTop<SecondaryAuthenticatorLoginPopup>(Bind(this, [this](SecondaryAuthenticatorLoginPopup& popup) {
        // Declining goes through Logout, which is how a refusal is remembered.
        popup.Init(Bind(this, &SecondaryAuthenticatorController::Login),
                   Bind(this, &SecondaryAuthenticatorController::Logout));
    }));
}

void SecondaryAuthenticatorController::Login() {
    Log().Info("Login {0}", SecondaryAuthenticatorManager::PlatformType);
    // An earlier timer is stopped first, or it would cut the new attempt short.
    _timeOut.Stop();
    _timeOut = _game.StartRoutine(TimeOut());
    _manager.Login(Bind(this, &SecondaryAuthenticatorController::OnLogin));
}

// Ends the wait but does not cancel the platform's request, so a late answer still reaches
// OnLogin.
Engine::Routine SecondaryAuthenticatorController::TimeOut() {
    co_await Engine::Seconds(float(Model::GetConfig(_game.Content()).SecondaryAuthenticatorLoginWaitTimeInSeconds));
    _manager.Authenticating = false;
    _game.SecondaryAuthenticatorLoginPromptDone = true;
}

void SecondaryAuthenticatorController::OnLogin(const Optional<Link>& link) {
    // From here the player may take any time over the choice between games; the time-out no longer
    // applies.
    _timeOut.Stop();
    // A restore token means the account belongs to another player. The prompt is then not done
    // until OnSaveChosen runs, so this branch returns before the flag is set.
    if (link && !link->RestoreToken.IsEmpty()) {
        const auto onChosen =
            Bind(this, [this, token = link->RestoreToken](bool restore) { OnSaveChosen(token, restore); });
        const auto current = _game.PlayerInfoController->GetOwnDiscoveryInfo();
        const auto fill = [=](SaveFoundPopup& popup) { popup.Initialize(link->PreviousPlayer, current, onChosen); };
        return Popups().Open<SaveFoundPopup>(c_onTop | OpenFlags::ForceKeepOpen, fill);
    }
    link ? SetGameSaved(true) : Log().Info("Login failed");
    _game.SecondaryAuthenticatorLoginPromptDone = true;
}

void SecondaryAuthenticatorController::OnSaveChosen(Guid restoreToken, bool restore) {
    // Set before the pipeline is called, so the flag already holds when the restore begins.
    _game.GameWillRestart = restore;
    if (restore) {
        Engine::Preferences::SetString("DebugTime", "0");
        Engine::Preferences::Save();
        _game.Pipeline->AccountRestore(restoreToken);
    } else {
        // Keeping this game gives it the account, so it counts as saved at once.
        _game.Pipeline->AccountOverwrite(restoreToken);
        SetGameSaved(true);
    }
    _game.SecondaryAuthenticatorLoginPromptDone = true;
}

void SecondaryAuthenticatorController::Logout() {
    Log().Info("Logout");
    _manager.Logout();
    SetGameSaved(false);
    _game.SecondaryAuthenticatorLoginPromptDone = true;
}

void SecondaryAuthenticatorController::ReportFTUEVerdictCompleted() {
    _manager.ReportProgressOnAchievement(ShellSettings::Instance()->VerdictAchievementId);
}

void SecondaryAuthenticatorController::SetGameSaved(bool saved) {
    // The field changes before the event, so a listener that calls IsGameSaved gets the new value.
    // The event is raised even when the value stays the same.
    _isGameSaved = saved;
    GameSaveStatusChanged.Raise(saved);
}

}  // namespace Velmora
