/*
 * Applies guild events to an inbox: a command here edits one collection of the InboxModel and
 * sends nothing on, so it is the last step of the chain that published it. Invitations are keyed
 * by guild, while responses, kicks and notifications are appended to lists. A kick can be held in
 * two places, as an entry to be consumed and as a notification for display lists that are cleared
 * separately. The fields an Apply reads are the ones its DESCRIBE block lists.
 */
#include "model/guilds/commands/InboxSharedCommands.h"

#include "core/types/Describe.h"

namespace Velmora::Model::Guilds {

DESCRIBE(AddGuildInviteSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId, SenderId, InviteId, InviteTime);
}

void AddGuildInviteSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildInvitations.TryAdd(GuildId, {.InviteId = InviteId, .InvitorId = SenderId, .Time = InviteTime});
}

DESCRIBE(CancelGuildInvitationNotificationSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId);
}

void CancelGuildInvitationNotificationSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildInvitations.Remove(GuildId);
}

DESCRIBE(RemoveGuildInvitationNotificationSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId);
}

void RemoveGuildInvitationNotificationSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildInvitations.Remove(GuildId);
}

DESCRIBE(AddGuildResponseSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Response);
}

void AddGuildResponseSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildResponses.Add(Response);
}

DESCRIBE(ProcessGuildResponseSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId);
}

void ProcessGuildResponseSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    auto& responses = inbox.GuildResponses;
    // Responses are appended, so the search runs from the back to meet the latest one first. With
    // three answers from one guild, the first processed and the other two open, this marks the
    // third; a second run marks the second, and a further run finds nothing and changes nothing.
    const auto newest = std::find_if(responses.rbegin(), responses.rend(), [this](const auto& response) {
        return !response.Processed && response.GuildId == GuildId;
    });
    if (newest != responses.rend()) newest->Processed = true;
}

DESCRIBE(AddGuildKickSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId, Permanent);
}

void AddGuildKickSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildKicks.Add({GuildId, Permanent});
}

DESCRIBE(AddGuildKickNotificationSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId, KickTime, Permanent);
}

void AddGuildKickNotificationSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    // One entry goes to exactly one list, so clearing kicks leaves bans in place. Both lists take
    // the time first, unlike GuildKicks, which takes the guild first.
    if (Permanent) {
        inbox.GuildBanNotifications.Add({KickTime, GuildId});
    } else {
        inbox.GuildKickNotifications.Add({KickTime, GuildId});
    }
}

DESCRIBE(ClearKickNotificationsSharedCommand) {
    type.Base<ISharedCommand>();
}

void ClearKickNotificationsSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildKickNotifications.clear();
}

DESCRIBE(ClearBanNotificationsSharedCommand) {
    type.Base<ISharedCommand>();
}

void ClearBanNotificationsSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildBanNotifications.clear();
}

DESCRIBE(ConsumeGuildKicksSharedCommand) {
    type.Base<ISharedCommand>();
}

void ConsumeGuildKicksSharedCommand::Apply(InboxModel& inbox, SharedCommandContext&) {
    inbox.GuildKicks.clear();
}

}  // namespace Velmora::Model::Guilds
