#include "game/social/SocialPopup.h"

#include "core/types/Describe.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/content/Config.h"
#include "model/content/ProgressionTables.h"

namespace Velmora {

DESCRIBE(SocialPopup) {
    type.Base<AnimatedPopup>();
}

void SocialPopup::OnClose() {
    StopListening();
    AnimatedPopup::OnClose();
}

void SocialPopup::StopListening() {
    if (const auto inbox = Game().InboxController) inbox->InboxChanged.RemoveAll(this);
    const auto guilds = Game().GuildController;
    if (!guilds) return;
    guilds->GuildStateChanged.RemoveAll(this);
    guilds->GuildCommandExecuted.RemoveAll(this);
    guilds->GuildRequestsChanged.RemoveAll(this);
    guilds->GuildInvitesChanged.RemoveAll(this);
    guilds->GuildMembersChanged.RemoveAll(this);
}

namespace Social {

Guilds::GuildController& Controller() {
    return *Game().GuildController;
}

const Guilds::InboxModel& Inbox() {
    // The inbox arrives some time after the start, and until then it is empty.
    static const Guilds::InboxModel empty;
    const auto inbox = Game().InboxController;
    return inbox && inbox->Inbox() ? *inbox->Inbox() : empty;
}

const Model::Config& Config() {
    return *Game().Content().Table<Model::ConfigList>().First();
}

int32_t PlayerLevelCap() {
    // Content without the row of the cap tops out at the highest level it holds.
    int32_t highest = 0;
    for (const auto& row : Game().Content().Table<Model::PlayerXPList>()) {
        if (row->XPRequired == -1) return row->Level;
        highest = std::max(highest, row->Level);
    }
    return highest;
}

bool IsInGuild() {
    return Game().GuildController && Controller().GuildState() == Guilds::GuildState::Normal;
}

bool IsWithoutGuild() {
    return Game().GuildController && Controller().GuildState() == Guilds::GuildState::None;
}

std::string NameWithNumber(const Model::Discovery::GuildDiscovery& guild) {
    return Format("{0}#{1:D4}", guild.Name, guild.IdNumber);
}

std::string TimeAgo(int64_t time) {
    using std::chrono::milliseconds;
    const int64_t now = Game().Pipeline->Time();
    // The time may be another player's, and anything. One in the future is told by its clock time, of which only the
    // time of day counts, and an age past the largest that a clock holds is that largest.
    if (time > now) return UXHelpers::DateTimeAgoChat(-milliseconds((time - now) % (int64_t{24} * 3600 * 1000)));
    constexpr int64_t longest = std::numeric_limits<int64_t>::max();
    return UXHelpers::DateTimeAgoChat(milliseconds(time < now - longest ? longest : now - time));
}

void Notify(std::string_view titleKey, std::string text, std::string_view buttonKey) {
    OpenOnTop<NotificationPopup>([title = Texts().GetText(titleKey), text, button = Texts().GetText(buttonKey)](
                                     NotificationPopup& popup) { popup.Init(title, text, button); });
}

}  // namespace Social
}  // namespace Velmora
