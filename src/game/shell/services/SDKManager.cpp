/*
 * Starts the marketing, attribution and support services in a fixed order, then spreads the push
 * token, user id, name and guild membership among them. The token is polled from the platform,
 * stored here and raised to listeners, and those who register late are given the stored one.
 * Milestones pass through ExternalAnalytics, while plain attributes go directly to
 * EngagementManager.
 */
#include "game/shell/services/SDKManager.h"

#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/services/EngagementManager.h"
#include "game/shell/services/ExternalAnalytics.h"
#include "game/shell/services/SupportDesk.h"

namespace Velmora {

namespace {

// Four retries at three-second intervals put the last read about 12 seconds after the first.
constexpr int c_pushTokenRetries = 4;
constexpr float c_secondsBetweenRetries = 3;

ILog& Log() {
    return LogManager::GetLogger<SDKManager>();
}

}  // namespace

DESCRIBE(SDKManager) {
    type.Base<SingletonBehaviour>();
}

void SDKManager::OnStart() {
    EngagementManager::Instance()->StartService();
    // Its first read is at once: the services that start next hear a token that is there as they listen.
    StartRoutine(CoReadPushToken());
    ExternalAnalytics::Instance()->StartTracking();
    SupportDeskManager::Instance()->Init();
    // A second read, after the services have started.
    InitPushToken();
}

Engine::Routine SDKManager::CoReadPushToken() {
    InitPushToken();
    // Stops at the first token found, or gives up quietly after the last retry.
    for (int retry = 0; _pushToken.empty() && retry < c_pushTokenRetries; ++retry) {
        co_await Engine::Seconds(c_secondsBetweenRetries);
        InitPushToken();
    }
}

void SDKManager::InitPushToken() {
    _pushToken = OutsideServices::Current().Activity->GetPushToken();
    if (_pushToken.empty()) return Log().Info("Empty Push Token");
    Log().Info("Push token set");
    // Raised at each successful read, even if the token is unchanged, so a listener must accept
    // the same one twice. That happens when OnStart finds it in both of its reads.
    _onPushTokenReceived.Raise(_pushToken);
}

void SDKManager::AddPushTokenListener(Action<const std::string&> listener) {
    _onPushTokenReceived.Add(listener);
    // Without this call, a listener added after the last read would not hear the token.
    if (!_pushToken.empty()) listener(_pushToken);
}

void SDKManager::SetUserIdService(const std::string& id, const std::string& service) {
    const auto settings = ShellSettings::Instance();
    // Separate checks, not a chain: services configured with the same key all receive the id, and
    // an unknown key does nothing.
    if (service == settings->SupportServiceKey) SupportDeskManager::Instance()->SetUserToken(id);
    if (service == settings->MarketingServiceKey) EngagementManager::SetUserToken(id);
    if (service == settings->AttributionServiceKey) ExternalAnalytics::Instance()->SetAttributionToken(id);
}

void SDKManager::SetUserName(const std::string& name) {
    SupportDeskManager::Instance()->SetUserName(name);
    EngagementManager::SetUserAttribute("userName", name);
}

void SDKManager::SetLanguage(const std::string& code) {
    EngagementManager::SetUserAttribute("language", code);
}

void SDKManager::TutorialCompleted() {
    Log().Info("SDKManager: TutorialCompleted");
    // This already reports to marketing as well, so a further event here would count twice.
    ExternalAnalytics::Instance()->TutorialCompleted();
}

void SDKManager::JoinedGuild(Guid) {
    ExternalAnalytics::Instance()->JoinedGuild();
    // The event marks the moment of joining; the attribute holds the present state, which
    // LeftGuild sets back to false.
    EngagementManager::SetUserAttribute("BelongsToGuild", true);
}

void SDKManager::LeftGuild(Guid) {
    EngagementManager::SetUserAttribute("BelongsToGuild", false);
}

}  // namespace Velmora
