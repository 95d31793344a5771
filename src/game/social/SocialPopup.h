#pragma once

#include "game/guilds/GuildController.h"
#include "game/guilds/InboxController.h"
#include "game/ux/AnimatedPopup.h"
#include "game/ux/Popups.h"

namespace Velmora {

namespace Model {
struct Config;
}

/// A screen that follows the guild and the inbox while it is open. Popups are reused, so `Init` calls `StopListening`
/// before it subscribes.
class SocialPopup : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<SocialPopup>& type);

    void OnClose() override;

protected:
    void StopListening();
};

/// What the social screens and their rows all ask.
namespace Social {

/// Throws when guilds are switched off.
Guilds::GuildController& Controller();
const Guilds::InboxModel& Inbox();
const Model::Config& Config();
int32_t PlayerLevelCap();

bool IsInGuild();
bool IsWithoutGuild();
/// Neither: the service has yet to answer.
inline bool IsGuildBusy() {
    return !IsInGuild() && !IsWithoutGuild();
}

/// As "Lamp#0042".
std::string NameWithNumber(const Model::Discovery::GuildDiscovery& guild);
/// Of a time in the past, as the chat words it.
std::string TimeAgo(int64_t time);
void Notify(std::string_view titleKey, std::string text, std::string_view buttonKey = "LOC_UI_OK");

}  // namespace Social
}  // namespace Velmora
