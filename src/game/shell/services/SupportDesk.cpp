/*
 * Gathers what support staff need and passes it to the support service when the player opens a
 * help page. Log entries other than plain ones collect in a short buffer between openings. Opening
 * a page builds a fresh request: it logs the user in if it can, hands over the buffered entries,
 * then adds language, player, guild and country. In the other direction, the service reports
 * unread messages as text, which becomes a number and an event. Init connects that report and the
 * push token.
 */
#include "game/shell/services/SupportDesk.h"

#include "core/logging/Log.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/LogRelay.h"
#include "game/guilds/GuildController.h"
#include "game/shell/GameManager.h"
#include "game/shell/services/OutsideServices.h"
#include "game/shell/services/SDKManager.h"
#include "model/content/SocialTables.h"
#include "model/guilds/GuildModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"

namespace Velmora {

namespace {

constexpr int c_logMessagesKept = 10;
constexpr const char* c_logTag = "TRQ";

SupportService& Service() {
    return *OutsideServices::Current().Support;
}

// Support is offered before there is a session, and before there is a player.

Shared<Model::PlayerModel> FindPlayer() {
    return Game().VelmoraModel ? Game().VelmoraModel->Player : nullptr;
}

/// Empty without settings to hold one.
Optional<std::string> FindLanguage() {
    const auto settings = Game().VelmoraModel ? Game().VelmoraModel->Settings : nullptr;
    if (!settings) return std::nullopt;
    // Keeps the first two characters, so "en-US" gives "en". An empty language stays empty and
    // does not throw, since substr accepts a start equal to the length.
    return settings->CurrentLanguage.substr(0, 2);
}

void AddPlayer(SupportRequest& request, const Model::PlayerModel& player) {
    request.IssueFields.Add("player_level", player.Level);
    request.IssueFields.Add("guild", player.GuildId.ToString());
    request.Metadata.Add("level", ToText(player.Level));

    // Without a guild controller the request still carries the level and the guild id from the
    // player's own record; the guild's name and the metadata entry are left out.
    const auto guilds = Game().GuildController;
    if (!guilds) return;
    if (const auto guild = guilds->Guild()) request.IssueFields.Add("guild_name", std::string(guild->Name));
    request.Metadata.Add("guild", guilds->GuildId().ToString());
}

}  // namespace

DESCRIBE(SupportDeskManager) {
    type.Base<SingletonBehaviour>();
}

DESCRIBE(SupportDeskCallback) {
    type.Base<SingletonBehaviour>();
}

void SupportDeskManager::OnCreate() {
    Engine::PerHost<Engine::LogRelay>().MessageReceived.Add(this, &SupportDeskManager::OnLogMessage);
}

void SupportDeskManager::Init() {
    // The count callback is installed first because the token listener may run at once, which
    // calls the service before Init returns.
    Service().Install(Bind(&*SupportDeskCallback::Instance(), &SupportDeskCallback::DidReceiveCount));
    SDKManager::Instance()->AddPushTokenListener(
        [](const std::string& token) { Service().RegisterDeviceToken(token); });
}

void SupportDeskManager::OnLogMessage(const Console::Entry& entry) {
    if (_logMessages.Count() >= c_logMessagesKept) _logMessages.RemoveAt(0);
    if (entry.Type != LogType::Log) _logMessages.Add(entry);
}

void SupportDeskManager::ShowFAQs() {
    Service().ShowFAQs(PrepareSupportDeskData());
}

void SupportDeskManager::ShowFAQSection(const std::string& section, bool hideContactUs) {
    Service().ShowFAQSection(section, PrepareSupportDeskData(), hideContactUs);
}

void SupportDeskManager::ShowSingleFAQ(const std::string& section, const List<std::string>& tags) {
    // Leaving before the request is prepared keeps the buffered log entries for a later opening,
    // as preparing it empties the buffer.
    if (!Service().IsAvailable()) return;
    SupportRequest request = PrepareSupportDeskData();
    request.Tags.AddRange(tags);
    Service().ShowSingleFAQ(section, request);
}

// Not a plain getter: each call may log the user in, sets the service's language when there are
// settings, and uses up the buffered log entries.
SupportRequest SupportDeskManager::PrepareSupportDeskData() {
    LogUserData();
    SendLogMessages();

    SupportRequest request;
    if (const Optional<std::string> language = FindLanguage()) {
        Service().SetLanguage(*language);
        if (!language->empty()) request.Tags.Add("language_" + *language);
    }
    if (const auto player = FindPlayer()) AddPlayer(request, *player);
    request.IssueFields.Add("country", OutsideServices::Current().Activity->GetCountryCode());
    return request;
}

void SupportDeskManager::LogUserData() {
    // The player's record wins over a name given through SetUserName; without a player the last
    // known name stays. Login needs both that name and a token.
    if (const auto player = FindPlayer()) _userName = player->GetFullName();
    if (!_userName.empty() && !_userToken.empty()) Service().Login(_userToken, _userName);
}

void SupportDeskManager::SendLogMessages() {
    // The exchange leaves an empty buffer behind, so an entry is sent once, and one that arrives
    // during the loop goes into the new list without disturbing the iteration.
    for (const Console::Entry& entry : std::exchange(_logMessages, {})) {
        if (entry.Type == LogType::Assert) continue;
        Service().Log(entry.Type == LogType::Warning ? LogType::Warning : LogType::Error, c_logTag, entry.Message);
    }
}

void SupportDeskCallback::DidReceiveCount(const std::string& count) {
    LogManager::GetLogger<SupportDeskCallback>().Info("Unread messages: {0}", count);
    // The field is set before the event, so a listener that reads it sees the number it was
    // passed: "3" gives 3, "abc" gives 0.
    NumberNotifications = Strings::TryParseInt(count).value_or(0);
    OnMessageReceived.Raise(NumberNotifications);
}

bool SupportDeskUtils::IsAvailable() {
    return Service().IsAvailable();
}

void SupportDeskUtils::OpenFaq(const std::string& supportDeskKepId) {
    if (supportDeskKepId.empty()) return SupportDeskManager::Instance()->ShowFAQs();

    const auto row = Game().SupportDeskConfig->Find(supportDeskKepId);
    if (!row) return;
    // The Android page id takes precedence, and the general one serves rows that leave it empty.
    const auto& section = row->SupportDeskFaqIdAndroid.empty() ? row->SupportDeskFaqId : row->SupportDeskFaqIdAndroid;
    const auto tags = row->SupportDeskTag.empty() ? List<std::string>() : row->GetSupportDeskTag();
    SupportDeskManager::Instance()->ShowSingleFAQ(section, tags);
}

}  // namespace Velmora
