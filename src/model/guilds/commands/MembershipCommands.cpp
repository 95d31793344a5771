/*
 * Moves players into and out of guilds, changing the guild's member list first and the player's
 * own GuildId afterwards. Joining and leaving publish a shared command to the guild, and its
 * trusted reply then updates the PlayerModel. AddPlayerToOpenGuildCommand covers the guild side
 * alone: it adds the member but leaves GuildId to the join. ForceLeaveGuildCommand covers the
 * player side alone and publishes nothing.
 */
#include "model/guilds/commands/MembershipCommands.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "service/commands/Services.h"

namespace Velmora::Model::Guilds {

namespace {

void DropGuild(PlayerModel& player, Guid guildId, ModelCommandContext& context) {
    player.GuildId = {};
    if (!guildId.IsEmpty()) context.UnloadSharedModel(guildId);
}

}  // namespace

DESCRIBE(AddPlayerToOpenGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, GuildId);
}

void AddPlayerToOpenGuildCommand::Execute(ModelCommandContext& context) {
    const int32_t maxMembers = GetConfig(context.ContentManager).GuildMemberCap;
    context.PublishCommand(GuildId, AddPlayerToOpenGuildSharedCommand(GuildId, maxMembers, Player));
}

DESCRIBE(AddPlayerToOpenGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(GuildId, MaxMembers, Player);
}

void AddPlayerToOpenGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    // Success sends no reply; the sender hears back only on refusal.
    if (guild.JoinType == GuildJoinType::Open && guild.HasRoomFor(context.SenderId, MaxMembers)) {
        guild.AddMember(context.SenderId, GuildRank::Member);
    } else {
        context.SendTrustedCommand(GuildFullCommand(GuildId, Player));
    }
}

DESCRIBE(JoinOpenGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, GuildId);
}

std::optional<Refusal> JoinOpenGuildCommand::Check(const CheckContext& context) const {
    return PlayerLevelFeatures::FeatureRefusal(context.ContentManager, LevelupFeature::Guilds, Player->Level);
}

void JoinOpenGuildCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);

    JoinOpenGuildSharedCommand join;
    join.Time = context.Time;
    join.GuildId = GuildId;
    join.MaxMembers = GetConfig(context.ContentManager).GuildMemberCap;
    join.Player = Player;
    // The guild's Apply works from this copy of the bans, as they stood when the join was
    // published.
    join.BannedFromGuilds = Player->BannedFromGuilds;

    // The request and the inbox invitation are dropped now, not when the guild replies, so they
    // are gone even if the join is then refused.
    Player->GuildJoinRequests.Remove(GuildId);
    context.PublishCommand(GuildId, join);
    context.PublishCommand(Player->InboxId, RemoveGuildInvitationNotificationSharedCommand(GuildId));
}

DESCRIBE(JoinOpenGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, GuildId, MaxMembers, Player, BannedFromGuilds);
}

void JoinOpenGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    // The ban check comes first, so a banned player gets no GuildFullCommand and takes no place.
    if (CheckBanned(context, BannedFromGuilds, GuildId)) return;
    if (!guild.HasRoomFor(context.SenderId, MaxMembers)) {
        return context.SendTrustedCommand(GuildFullCommand(GuildId, Player));
    }

    // The sender may be a member already, added by an accepted request or invitation. That is why
    // the room check is given the sender's id and not just the limit.
    guild.AddMember(context.SenderId, GuildRank::Member);
    guild.PendingInvites.Remove(context.SenderId);
    context.SendTrustedCommand(JoinOpenGuildSuccessfulCommand(context.SharedModelId, Player));
    Post(guild, context, {SystemMessageType::PlayerJoinedGuild, Time});
}

DESCRIBE(JoinOpenGuildSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, Player);
}

void JoinOpenGuildSuccessfulCommand::Execute(ModelCommandContext&) {
    // Runs after the guild has added the player, so GuildId never points ahead of the membership.
    // Requests to other guilds are pointless from here on and are cleared with it.
    Player->GuildId = GuildId;
    Player->GuildJoinRequests.Clear();
}

DESCRIBE(GuildFullCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, Player);
}

// A refusal changes nothing in the player's model; GuildId keeps its earlier value.
void GuildFullCommand::Execute(ModelCommandContext&) {}

DESCRIBE(LeaveGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player);
}

void LeaveGuildCommand::Execute(ModelCommandContext& context) {
    // GuildId is the address of the message, so it has to be intact here; it is reset later by the
    // reply.
    context.PublishCommand(Player->GuildId, LeaveGuildSharedCommand(context.Time, Player));
}

DESCRIBE(LeaveGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, Player);
}

void LeaveGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    guild.RemoveMember(context.SenderId);
    Post(guild, context, {SystemMessageType::PlayerLeftTheGuild, Time});
    // Others who apply this command have a PublicId different from the sender's and keep their
    // chat subscription; just the leaving player's side drops it.
    if (context.SenderId == context.PublicId) context.LumoContext().BrokerService().Unsubscribe(guild.ChatBrokerId);
    context.SendTrustedCommand(LeaveGuildSuccessfulCommand(context.SharedModelId, Player));
}

DESCRIBE(LeaveGuildSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, Player);
}

void LeaveGuildSuccessfulCommand::Execute(ModelCommandContext& context) {
    // Uses the id the guild sent back, so the model that is unloaded is the one that was left.
    DropGuild(*Player, GuildId, context);
}

DESCRIBE(ForceLeaveGuildCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId, Player);
}

// The guild's member list is not touched and no reply is awaited, so this also works when the
// guild no longer counts the player as a member.
void ForceLeaveGuildCommand::Execute(ModelCommandContext& context) {
    DropGuild(*Player, GuildId, context);
}

}  // namespace Velmora::Model::Guilds
