/*
 * Declares the commands that change a player's inbox on behalf of the guild chains, which publish
 * them to the inbox's id. Fields are filled by the publisher, either through a constructor or one
 * by one, and Apply later reads them against the InboxModel. Invitations and responses are
 * addressed by guild id, so a command needs no entry id to find its target. Kicks follow two
 * paths, one for entries that are consumed and one for notifications that are cleared by kind.
 */
#pragma once

#include "model/guilds/commands/CommandChain.h"

// None of these checks its sender: the service has to (docs/guilds.md).
namespace Velmora::Model::Guilds {

/// An open invitation of that guild stays as it is.
class AddGuildInviteSharedCommand final : public InboxSharedCommand {
public:
    Guid GuildId;
    // Stored as the invitation's InvitorId.
    Guid SenderId;
    Guid InviteId;
    // The time at which the invitation was issued, carried along the chain, not the time at which
    // it reaches the inbox.
    int64_t InviteTime = 0;

    static void Describe(TypeBuilder<AddGuildInviteSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

/// The guild has withdrawn its invitation.
class CancelGuildInvitationNotificationSharedCommand final : public InboxSharedCommand {
public:
    Guid GuildId;

    CancelGuildInvitationNotificationSharedCommand() = default;
    explicit CancelGuildInvitationNotificationSharedCommand(Guid guildId) : GuildId(guildId) {}

    static void Describe(TypeBuilder<CancelGuildInvitationNotificationSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

/// The owner has answered the invitation.
class RemoveGuildInvitationNotificationSharedCommand final : public InboxSharedCommand {
public:
    Guid GuildId;

    RemoveGuildInvitationNotificationSharedCommand() = default;
    explicit RemoveGuildInvitationNotificationSharedCommand(Guid guildId) : GuildId(guildId) {}

    static void Describe(TypeBuilder<RemoveGuildInvitationNotificationSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Appends without looking for an earlier answer, so one guild can have several responses in the
// list. ProcessGuildResponseSharedCommand relies on that order to find the newest.
class AddGuildResponseSharedCommand final : public InboxSharedCommand {
public:
    InboxModel::GuildResponse Response;

    AddGuildResponseSharedCommand() = default;
    // The designated initializers have to follow the member order of GuildResponse, which differs
    // from the parameter order. Processed is not named, so it keeps its default.
    AddGuildResponseSharedCommand(Guid guildId, bool accepted, int64_t time, PendingGuildJoinRequest request)
        : Response{.Time = time, .GuildId = guildId, .Request = request, .Accepted = accepted} {}

    static void Describe(TypeBuilder<AddGuildResponseSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

/// Marks the guild's newest unprocessed answer.
class ProcessGuildResponseSharedCommand final : public InboxSharedCommand {
public:
    // Selects the guild, not a particular answer; which answer is marked depends on what is still
    // unprocessed when the command is applied.
    Guid GuildId;

    ProcessGuildResponseSharedCommand() = default;
    explicit ProcessGuildResponseSharedCommand(Guid guildId) : GuildId(guildId) {}

    static void Describe(TypeBuilder<ProcessGuildResponseSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Adds to GuildKicks, which ConsumeGuildKicksSharedCommand empties. It creates no notification;
// that takes an AddGuildKickNotificationSharedCommand as well.
class AddGuildKickSharedCommand final : public InboxSharedCommand {
public:
    Guid GuildId;
    bool Permanent = false;

    AddGuildKickSharedCommand() = default;
    AddGuildKickSharedCommand(Guid guildId, bool permanent) : GuildId(guildId), Permanent(permanent) {}

    static void Describe(TypeBuilder<AddGuildKickSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Carries the kick time, which AddGuildKickSharedCommand does not.
class AddGuildKickNotificationSharedCommand final : public InboxSharedCommand {
public:
    Guid GuildId;
    int64_t KickTime = 0;
    // Chooses the list: true files the entry as a ban notification, false as a kick notification.
    bool Permanent = false;

    AddGuildKickNotificationSharedCommand() = default;
    AddGuildKickNotificationSharedCommand(Guid guildId, int64_t kickTime, bool permanent)
        : GuildId(guildId), KickTime(kickTime), Permanent(permanent) {}

    static void Describe(TypeBuilder<AddGuildKickNotificationSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Empties the notifications of non-permanent kicks; ban notifications and GuildKicks stay.
class ClearKickNotificationsSharedCommand final : public InboxSharedCommand {
public:
    static void Describe(TypeBuilder<ClearKickNotificationsSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Counterpart for permanent kicks, a separate command so that one kind can be dismissed while the
// other remains.
class ClearBanNotificationsSharedCommand final : public InboxSharedCommand {
public:
    static void Describe(TypeBuilder<ClearBanNotificationsSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

// Removes every entry at once, whatever its guild, including any that arrived after the publisher
// last looked at the list.
class ConsumeGuildKicksSharedCommand final : public InboxSharedCommand {
public:
    static void Describe(TypeBuilder<ConsumeGuildKicksSharedCommand>& type);

private:
    void Apply(InboxModel& inbox, SharedCommandContext& context) override;
};

}  // namespace Velmora::Model::Guilds
