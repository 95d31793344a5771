/*
 * Forwards the player's id, attributes and events to the current marketing service, and starts
 * that service in builds where it is active. The static methods need no instance and hold no
 * state.
 */
#include "game/shell/services/EngagementManager.h"

#include "core/types/Describe.h"
#include "game/shell/services/SDKManager.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

namespace {

// Looked up at each call, so no reference to a replaced service is kept.
MarketingService& Service() {
    return *OutsideServices::Current().Marketing;
}

}  // namespace

DESCRIBE(EngagementManager) {
    type.Base<SingletonBehaviour>();
}

void EngagementManager::StartService() {
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    // An inactive build neither starts the service nor listens for push tokens.
    if (!build->EngagementActive) return;
    if (build->EngagementAppId.empty() || build->EngagementAccessKey.empty()) {
        Console::LogError("The marketing service's app id and access key must be set up in the build configuration");
    }

    Service().Start(build->EngagementAppId, build->EngagementAccessKey, build->EngagementProduction);
    SetUserAttribute("GameCode", build->GameCode);
    SetUserAttribute("GameVersion", build->RuntimeServerVersion());
    // The listener is added after Start because it may be called at once, when a token is already
    // known.
    SDKManager::Instance()->AddPushTokenListener(
        [](const std::string& token) { SetUserAttribute("pushToken", token); });
}

void EngagementManager::SetUserToken(const std::string& userId) {
    Service().SetUserId(userId);
}

void EngagementManager::SetUserAttribute(const std::string& key, const Value& value) {
    Service().SetUserAttribute(key, value);
}

void EngagementManager::Event(const std::string& eventName, const OrderedMap<std::string, Value>& parameters) {
    Service().Track(eventName, parameters);
}

void EngagementManager::OnApplicationPause(bool) {
    Event("ON_APPLICATION_PAUSE");
}

}  // namespace Velmora
