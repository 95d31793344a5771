/*
 * Signs in with the platform's game service, links the resulting user id to the player through the
 * pipeline, and reports achievements. Login goes in two steps, platform first and pipeline second,
 * and the caller hears back after a platform failure or a completed link. Two stored flags carry
 * the user's wish across runs and decide whether to sign in unasked or to ask at all.
 */
#include "game/shell/signin/SecondaryAuthenticatorManager.h"

#include "core/logging/Log.h"
#include "engine/platform/Preferences.h"
#include "game/shell/services/OutsideServices.h"
#include "model/social/Discovery.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora {

using Model::Discovery::PlayerDataInfoDiscovery;

namespace {

constexpr auto c_platformType = SecondaryAuthenticatorManager::PlatformType;
constexpr const char* c_autoLogin = "AutoLogin";
constexpr const char* c_declinedLogin = "DeclinedLogin";
constexpr int c_maxErrorCount = 5;

ILog& Log() {
    return LogManager::GetLogger("SecondaryAuthenticatorManager");
}

// For "AutoLogin" the key is "SecondaryAuthenticatorManager.GameService.AutoLogin". Changing this
// format would lose the choices already stored on devices.
std::string KeyOf(const char* flag) {
    return Format("SecondaryAuthenticatorManager.GameService.{0}", flag);
}

bool GetFlag(const char* flag) {
    return Engine::Preferences::GetInt(KeyOf(flag)) == 1;
}

void SetFlag(const char* flag, bool value) {
    // An unchanged flag costs no write and no save.
    if (GetFlag(flag) == value) return;
    Engine::Preferences::SetInt(KeyOf(flag), value);
    Engine::Preferences::Save();
}

// After any choice the two flags are opposites. With neither set, the user has made no choice yet:
// there is no automatic login, but the question may be asked.
void RememberChoice(bool signsIn) {
    SetFlag(c_autoLogin, signsIn);
    SetFlag(c_declinedLogin, !signsIn);
}

}  // namespace

bool SecondaryAuthenticatorManager::CanAutoLogin() const {
    return GetFlag(c_autoLogin);
}

bool SecondaryAuthenticatorManager::CanAskLogin() const {
    return !Authenticating && !GetFlag(c_declinedLogin);
}

void SecondaryAuthenticatorManager::Login(Action<const Optional<Link>&> onLogin) {
    Authenticating = true;
    // Remembered before the platform answers, so a failed attempt still leads to an automatic
    // login in the next run.
    RememberChoice(true);
    OutsideServices::Current().GameService->Authenticate(
        Bind(this, [this, onLogin](const PlatformGameService::SignIn& result) {
            const bool succeeded = !result.UserId.empty();
            Log().Info("Login {0} {1}", c_platformType, succeeded ? "Success" : result.Error);
            // Cleared before the callback on either outcome, so the caller does not see a login
            // still in progress.
            Authenticating = false;
            if (!succeeded) return onLogin({});
            // Being authenticated depends on the platform alone; it holds already while the link
            // is still being made.
            _authenticated = true;
            LinkAccount(result.UserId, onLogin);
        }));
}

void SecondaryAuthenticatorManager::LinkAccount(const std::string& userId, Action<const Optional<Link>&> onLogin) {
    _pipeline->AccountEnable<PlayerDataInfoDiscovery>(
        c_platformType, userId, [onLogin](Guid token, const auto& previous) {
            // Whoever has the token can take the other player's game.
            Log().Info("EnableAccount {0} {1}", c_platformType, "<restore token>");
            onLogin(Link{token, previous});
        });
}

// Also turns off the automatic login and the unasked question for later runs.
void SecondaryAuthenticatorManager::Logout() {
    _authenticated = false;
    RememberChoice(false);
}

void SecondaryAuthenticatorManager::ReportProgressOnAchievement(const std::string& achievementId) {
    if (!_authenticated) return;
    OutsideServices::Current().GameService->ReportProgress(
        achievementId, 100, Bind(this, [this, achievementId](bool succeeded) {
            // Limits the log, not the reports. From a count of 0, six failures in a row are logged
            // and bring it to 6; further ones are silent until a success resets it.
            if (succeeded) {
                _errorCount = 0;
            } else if (_errorCount <= c_maxErrorCount) {
                ++_errorCount;
                Log().Error("Error reporting progress to platform achievement {0}", achievementId);
            }
        }));
}

}  // namespace Velmora
