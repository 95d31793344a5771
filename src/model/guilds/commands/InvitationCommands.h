/*
 * Declares the commands for inviting a player, withdrawing an invitation, rejecting it and
 * accepting it. A chain starts with a ModelCommand, changes the guild in a GuildSharedCommand and,
 * except for a rejection, finishes the inbox side in a TrustedCommand. Values needed later, such
 * as the inbox id, are handed from one command to the next, because a later step has just its own
 * fields and its context to work from.
 */
#pragma once

#include "model/guilds/commands/CommandChain.h"

// An invitation is recorded in the guild and in the invited player's inbox; these chains keep the two in step.
namespace Velmora::Model::Guilds {

// Publishes to the guild the player belongs to at that moment, read from Player->GuildId, and
// changes nothing locally.
class InviteToGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid TargetId;
    // The guild does not use this id itself; it passes it to the reply, which needs it as the
    // address of the inbox.
    Guid TargetInboxId;
    // Supplied by the caller and stored unchanged in both the guild and the inbox, so the two
    // entries can be matched.
    Guid InviteId;

    InviteToGuildCommand() = default;
    InviteToGuildCommand(ModelRef<PlayerModel> player, Guid targetId, Guid targetInboxId, Guid inviteId)
        : WithPlayer(player), TargetId(targetId), TargetInboxId(targetInboxId), InviteId(inviteId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<InviteToGuildCommand>& type);
};

// Requires the invite right, a non-empty target and no pending invitation for that target. If one
// of these fails, the guild stays unchanged and the inbox hears nothing.
class InviteToGuildSharedCommand final : public GuildSharedCommand {
public:
    Guid TargetId;
    Guid TargetInboxId;
    Guid InviteId;
    int64_t InviteTime = 0;
    // Input for the rights check in Apply, filled in by the publishing command.
    List<GuildRanksCopy> GuildRanks;

    static void Describe(TypeBuilder<InviteToGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

// Sent once the guild has stored the invitation, and copies it into the inbox with the same id and
// time.
class InviteSuccesfulCommand final : public TrustedCommand {
public:
    Guid TargetInboxId;
    Guid GuildId;
    Guid InviteId;
    int64_t InviteTime = 0;

    InviteSuccesfulCommand() = default;
    InviteSuccesfulCommand(Guid targetInboxId, Guid guildId, Guid inviteId, int64_t inviteTime)
        : TargetInboxId(targetInboxId), GuildId(guildId), InviteId(inviteId), InviteTime(inviteTime) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<InviteSuccesfulCommand>& type);
};

/// The inbox is the invited player's.
class CancelGuildInvitationCommand final : public WithPlayer<ModelCommand> {
public:
    Guid TargetId;
    Guid InboxId;

    CancelGuildInvitationCommand() = default;
    CancelGuildInvitationCommand(ModelRef<PlayerModel> player, Guid targetId, Guid inboxId)
        : WithPlayer(player), TargetId(targetId), InboxId(inboxId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<CancelGuildInvitationCommand>& type);
};

// Checked against the same right as inviting, so whoever may invite may also withdraw an
// invitation, including one issued by somebody else.
class CancelGuildInvitationCommandSharedCommand final : public GuildSharedCommand {
public:
    // Used for the guild's system message; the removal itself goes by TargetId.
    int64_t Time = 0;
    Guid TargetId;
    Guid InboxId;
    List<GuildRanksCopy> GuildRanks;

    static void Describe(TypeBuilder<CancelGuildInvitationCommandSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

// Sent after the guild has dropped its entry; it addresses the inbox by InboxId and names the
// entry there by GuildId.
class CancelGuildInviteSuccessfulCommand final : public TrustedCommand {
public:
    Guid GuildId;
    Guid InboxId;

    CancelGuildInviteSuccessfulCommand() = default;
    CancelGuildInviteSuccessfulCommand(Guid guildId, Guid inboxId) : GuildId(guildId), InboxId(inboxId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<CancelGuildInviteSuccessfulCommand>& type);
};

// Needs no player reference: the guild recognises the player as the sender, and the inbox id is
// given by the caller.
class RejectGuildInvitationCommand final : public ModelCommand {
public:
    Guid GuildId;
    Guid InboxId;

    RejectGuildInvitationCommand() = default;
    RejectGuildInvitationCommand(Guid guildId, Guid inboxId) : GuildId(guildId), InboxId(inboxId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<RejectGuildInvitationCommand>& type);
};

// Removes the sender's own invitation, so it cannot name another player. The message is posted
// even if no invitation was pending.
class RejectGuildInvitationSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;

    RejectGuildInvitationSharedCommand() = default;
    explicit RejectGuildInvitationSharedCommand(int64_t time) : Time(time) {}

    static void Describe(TypeBuilder<RejectGuildInvitationSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// Accepts an invitation, ahead of loading and joining the guild.
class AddPlayerToInviteOnlyGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;

    AddPlayerToInviteOnlyGuildCommand() = default;
    AddPlayerToInviteOnlyGuildCommand(ModelRef<PlayerModel> player, Guid guildId)
        : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<AddPlayerToInviteOnlyGuildCommand>& type);
};

/// The two times travel for the service; only the sender's client checks the invitation's age.
class AddPlayerToInviteOnlyGuildSharedCommand final : public GuildSharedCommand {
public:
    Guid GuildId;
    // Copied from the sender's configuration, since Apply takes the limit from the command.
    int32_t MaxMembers = 0;
    // A duration in milliseconds, not a point in time; CurrentTime is the moment of acceptance.
    int64_t InviteExpirationTime = 0;
    int64_t CurrentTime = 0;
    // Handed on to either reply. Membership itself goes by the sender's id, not by this reference.
    ModelRef<PlayerModel> Player;

    static void Describe(TypeBuilder<AddPlayerToInviteOnlyGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

// The guild has already added the player and used up its invitation when this runs; what remains
// is the inbox entry, found through Player->InboxId.
class AddPlayerToInviteOnlyGuildSuccessfullCommand final : public WithPlayer<TrustedCommand> {
public:
    Guid GuildId;

    AddPlayerToInviteOnlyGuildSuccessfullCommand() = default;
    AddPlayerToInviteOnlyGuildSuccessfullCommand(Guid guildId, ModelRef<PlayerModel> player)
        : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<AddPlayerToInviteOnlyGuildSuccessfullCommand>& type);
};

}  // namespace Velmora::Model::Guilds
