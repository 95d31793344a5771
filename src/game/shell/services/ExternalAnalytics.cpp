/*
 * Turns each milestone into two reports: an attribution event known by a token from the shell
 * settings, and a marketing event known by its name. The hashed id is the only state kept here,
 * and it joins attribution events once it has been set.
 */
#include "game/shell/services/ExternalAnalytics.h"

#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/services/EngagementManager.h"
#include "game/shell/services/SDKManager.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

namespace {

constexpr const char* c_hashedIdKey = "kx_hashed_id";

AttributionService& Service() {
    return *OutsideServices::Current().Attribution;
}

}  // namespace

DESCRIBE(ExternalAnalytics) {
    type.Base<SingletonBehaviour>();
}

void ExternalAnalytics::StartTracking() {
    Service().Start(*Kestrix::Sdk::BuildConfiguration::Active());
    // A token that is already known reaches the service during this call, hence Start comes first.
    SDKManager::Instance()->AddPushTokenListener([](const std::string& token) { Service().SetPushToken(token); });
}

void ExternalAnalytics::SetAttributionToken(const std::string& userId) {
    // Kept as well as passed on, because SendEvent also adds it to the parameters of each event.
    _hashedId = userId;
    Service().AddSessionParameter(c_hashedIdKey, userId);
}

void ExternalAnalytics::TutorialCompleted() {
    SendEvent("TutorialCompleted", ShellSettings::Instance()->TutorialCompletedToken);
    EngagementManager::Event("TutorialCompleted");
}

void ExternalAnalytics::GameSaved() {
    SendEvent("GameSaved", ShellSettings::Instance()->GameSavedToken);
    EngagementManager::Event("GameSaved");
}

// Only the marketing event carries the level: at level 12 it gets "level" = 12, while attribution
// gets the bare milestone.
void ExternalAnalytics::LevelUp(int32_t level) {
    SendEvent("LevelUp", ShellSettings::Instance()->LevelUpToken);
    EngagementManager::Event("LevelUp", {{"level", level}});
}

void ExternalAnalytics::JoinedGuild() {
    SendEvent("JoinedGuild", ShellSettings::Instance()->JoinedGuildToken);
    EngagementManager::Event("JoinedGuild");
}

void ExternalAnalytics::SendEvent(const std::string& name, const std::string& token) const {
    ServiceParameters parameters;
    // Before SetAttributionToken the event still goes out, just without the id.
    if (!_hashedId.empty()) parameters.Add(c_hashedIdKey, _hashedId);
    LogManager::GetLogger<ExternalAnalytics>().Info("Attribution event {0} sent", name);
    Service().TrackEvent(token, parameters);
}

}  // namespace Velmora
