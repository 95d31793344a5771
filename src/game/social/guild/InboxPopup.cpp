/*
 * Lists guild invitations and the notices of kicks and bans, rebuilding all rows whenever the
 * inbox changes. The popup hands each row a guild id, and the row then asks for the guild itself.
 * An invitation needs a second answer, the inviter's record, before its message can be shown.
 * Dismissing a row only calls a controller; the list catches up through InboxChanged.
 */
#include "game/social/guild/InboxPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialWidgets.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/ux/Localization.h"

namespace Velmora {

using Social::Controller;

DESCRIBE(InboxListItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_inviteContainer, _inviteTitle, _inviteMessage, _badge)
        .HANDLERS(OnClickDismiss, OnClickInfo);
}

void InboxListItem::Init(ItemType itemType, Guid guildId, Model::Guilds::PendingGuildInvite invite) {
    // All fields are set before the guild is asked for, since OnGuild reads them. The invitation
    // keeps its default value for kicks and bans, which never use it.
    _itemType = itemType;
    _guildId = guildId;
    _invite = invite;
    Controller().GetGuildInfoById(guildId, Bind(this, &InboxListItem::OnGuild));
}

void InboxListItem::OnGuild(const Shared<Guilds::GuildDiscovery>& guild, bool found) {
    if (!found) return Owner().Destroy();
    _inviteTitle->SetText(guild->Name);
    _badge->Show(BadgeDesign::Of(*guild));
    if (_itemType == ItemType::GuildKick) return ShowMessage(Texts().GetText("LOC_UI_GUILD_KICK_NOTIFICATION"));
    if (_itemType == ItemType::GuildBan) return ShowMessage(Texts().GetText("LOC_UI_GUILD_BAN_NOTIFICATION"));

    // The age in the text is worked out once, when the inviter's record arrives, and does not
    // advance while the row stays.
    const auto onInvitor = [this](const Shared<PlayerDataInfoDiscovery>& invitor) {
        ShowMessage(Texts().GetText("LOC_UI_INVITATION_MESSAGE{sender}{time}", invitor->PlayerName,
                                    Social::TimeAgo(_invite.Time)));
    };
    Game().PlayerInfoController->GetPlayerInfo(_invite.InvitorId.ToString(), Bind(this, onInvitor));
}

void InboxListItem::ShowMessage(std::string message) {
    _inviteContainer->SetActive(true);
    _inviteMessage->SetText(std::move(message));
}

void InboxListItem::OnClickDismiss() {
    // An invitation is refused by guild id, so the others remain, whereas the calls for bans and
    // kicks name no guild.
    switch (_itemType) {
        case ItemType::GuildInvite: return Controller().RejectGuildInvite(_guildId, Controller().Player()->InboxId);
        case ItemType::GuildBan: return Game().InboxController->ClearBanNotifications();
        case ItemType::GuildKick: return Game().InboxController->ClearKickNotifications();
        case ItemType::None: return;
    }
}

void InboxListItem::OnClickInfo() {
    GuildInfoPopup::Open(_guildId);
}

DESCRIBE(InboxPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_inboxContainer, _inboxItemTemplate).HANDLERS(OnClickClose);
}

void InboxPopup::Init() {
    Guilds::InboxController& inbox = *Game().InboxController;
    // Init may run again on the same popup; without this removal each further run would add
    // another handler and rebuild the list once more per change.
    inbox.InboxChanged.RemoveAll(this);
    inbox.InboxChanged.Add(this, [this](const auto&...) { UpdateVisuals(); });
    // The event tells only of later changes, so the present content has to be drawn here.
    UpdateVisuals();
}

void InboxPopup::OnClickClose() {
    _inboxContainer->DestroyChildren();
    Close();
}

void InboxPopup::UpdateVisuals() {
    using enum InboxListItem::ItemType;
    // Rows are not matched with existing ones, so leaving the old ones in place would duplicate
    // them. Two invitations and one kick give three rows in that order, each asking for its own
    // guild.
    _inboxContainer->DestroyChildren();
    const auto newRow = [this] { return Instantiate(_inboxItemTemplate, _inboxContainer.Get()); };
    const Guilds::InboxModel& inbox = Social::Inbox();
    for (const auto& [guildId, invite] : inbox.GuildInvitations) newRow()->Init(GuildInvite, guildId, invite);
    for (const auto& notice : inbox.GuildKickNotifications) newRow()->Init(GuildKick, notice.GuildId);
    for (const auto& notice : inbox.GuildBanNotifications) newRow()->Init(GuildBan, notice.GuildId);
}

}  // namespace Velmora
