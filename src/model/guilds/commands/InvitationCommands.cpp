/*
 * Runs the invitation chains between a guild and the invited player's inbox. A model command
 * publishes a shared command to the guild, whose Apply changes PendingInvites and sends a trusted
 * command; that one publishes the matching change to the inbox. Inviting, cancelling and accepting
 * take this path, so the inbox follows a change the guild has made. Rejecting publishes to both
 * sides directly. PendingInvites is keyed by the invited player's id, the inbox's invitations by
 * the guild's id.
 */
#include "model/guilds/commands/InvitationCommands.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/guilds/commands/MembershipCommands.h"

namespace Velmora::Model::Guilds {

DESCRIBE(InviteToGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, TargetId, TargetInboxId, InviteId);
}

void InviteToGuildCommand::Execute(ModelCommandContext& context) {
    InviteToGuildSharedCommand invite;
    invite.TargetId = TargetId;
    invite.TargetInboxId = TargetInboxId;
    invite.InviteId = InviteId;
    invite.InviteTime = context.Time;
    // The rank table comes from the sender's content and travels in the command, because Apply
    // passes it to CheckRight.
    invite.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    context.PublishCommand(Player->GuildId, invite);
}

DESCRIBE(InviteToGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(TargetId, TargetInboxId, InviteId, InviteTime, GuildRanks);
}

void InviteToGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!CheckRight(guild, context, TargetId, guild.InviteAction(), GuildRanks)) return;
    // An empty target would otherwise become a key in PendingInvites, so it is logged as a
    // disallowed invite and dropped.
    if (TargetId.IsEmpty()) return LogUnallowed(context, TargetId, guild.InviteAction());
    // A second invitation to the same player ends here: the first keeps its id, invitor and time,
    // and neither a reply nor a post follows.
    if (guild.PendingInvites.Contains(TargetId)) return;

    guild.PendingInvites.Add(TargetId, {.InviteId = InviteId, .InvitorId = context.SenderId, .Time = InviteTime});
    // SharedModelId is the guild's own id here; it ends up as the key of the inbox entry.
    context.SendTrustedCommand(InviteSuccesfulCommand(TargetInboxId, context.SharedModelId, InviteId, InviteTime));
    Post(guild, context, {SystemMessageType::PlayerInvitedToGuild, InviteTime, TargetId});
}

DESCRIBE(InviteSuccesfulCommand) {
    type.Base<TrustedCommand>().FIELDS(TargetInboxId, GuildId, InviteId, InviteTime);
}

void InviteSuccesfulCommand::Execute(ModelCommandContext& context) {
    AddGuildInviteSharedCommand invite;
    invite.GuildId = GuildId;
    // The reply runs in a model context, which has no SenderId to copy; the inbox records this id
    // as the invitor.
    invite.SenderId = context.PublicId;
    invite.InviteId = InviteId;
    invite.InviteTime = InviteTime;
    context.PublishCommand(TargetInboxId, invite);
}

DESCRIBE(CancelGuildInvitationCommand) {
    type.Base<ModelCommand>().FIELDS(Player, TargetId, InboxId);
}

void CancelGuildInvitationCommand::Execute(ModelCommandContext& context) {
    CancelGuildInvitationCommandSharedCommand cancel;
    cancel.Time = context.Time;
    cancel.TargetId = TargetId;
    cancel.InboxId = InboxId;
    cancel.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    context.PublishCommand(Player->GuildId, cancel);
}

DESCRIBE(CancelGuildInvitationCommandSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, TargetId, InboxId, GuildRanks);
}

void CancelGuildInvitationCommandSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!CheckRight(guild, context, TargetId, guild.InviteAction(), GuildRanks)) return;

    // The reply and the post do not depend on whether an entry was found, so the inbox is told to
    // drop its copy in either case.
    guild.PendingInvites.Remove(TargetId);
    context.SendTrustedCommand(CancelGuildInviteSuccessfulCommand(context.SharedModelId, InboxId));
    Post(guild, context, {SystemMessageType::JoinInvitationCanceled, Time, TargetId});
}

DESCRIBE(CancelGuildInviteSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, InboxId);
}

void CancelGuildInviteSuccessfulCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(InboxId, CancelGuildInvitationNotificationSharedCommand(GuildId));
}

DESCRIBE(RejectGuildInvitationCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId, InboxId);
}

void RejectGuildInvitationCommand::Execute(ModelCommandContext& context) {
    // Neither publish waits for the other. The guild command carries no player id, since Apply
    // takes the rejecting player from the sender.
    context.PublishCommand(GuildId, RejectGuildInvitationSharedCommand(context.Time));
    context.PublishCommand(InboxId, RemoveGuildInvitationNotificationSharedCommand(GuildId));
}

DESCRIBE(RejectGuildInvitationSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time);
}

void RejectGuildInvitationSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    guild.PendingInvites.Remove(context.SenderId);
    Post(guild, context, {SystemMessageType::PlayerRejectedInvite, Time});
}

DESCRIBE(AddPlayerToInviteOnlyGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, GuildId);
}

void AddPlayerToInviteOnlyGuildCommand::Execute(ModelCommandContext& context) {
    const auto& config = GetConfig(context.ContentManager);
    AddPlayerToInviteOnlyGuildSharedCommand add;
    add.GuildId = GuildId;
    add.MaxMembers = config.GuildMemberCap;
    // The int64_t factor makes the product 64-bit. Thirty days are 2,592,000 seconds and give
    // 2,592,000,000, more than a 32-bit int can hold.
    add.InviteExpirationTime = config.GuildInviteExpirationSecs * int64_t{1'000};
    add.CurrentTime = context.Time;
    add.Player = Player;
    context.PublishCommand(GuildId, add);
}

DESCRIBE(AddPlayerToInviteOnlyGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId, MaxMembers, InviteExpirationTime, CurrentTime, Player);
}

void AddPlayerToInviteOnlyGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    // A missing invitation gets the same reply as a lack of room. The test comes before the
    // removal, so a player refused for lack of room keeps the invitation.
    if (!guild.HasRoomFor(context.SenderId, MaxMembers) || !guild.PendingInvites.Contains(context.SenderId)) {
        return context.SendTrustedCommand(GuildFullCommand(GuildId, Player));
    }

    // The invitation is used up here, so applying the same acceptance again finds none and takes
    // the refusal branch.
    guild.PendingInvites.Remove(context.SenderId);
    guild.AddMember(context.SenderId, GuildRank::Member);
    context.SendTrustedCommand(AddPlayerToInviteOnlyGuildSuccessfullCommand(GuildId, Player));
}

DESCRIBE(AddPlayerToInviteOnlyGuildSuccessfullCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, Player);
}

void AddPlayerToInviteOnlyGuildSuccessfullCommand::Execute(ModelCommandContext& context) {
    // Clears the inbox entry and leaves the player's GuildId alone; JoinOpenGuildSuccessfulCommand
    // sets that when the player joins.
    context.PublishCommand(Player->InboxId, RemoveGuildInvitationNotificationSharedCommand(GuildId));
}

}  // namespace Velmora::Model::Guilds
