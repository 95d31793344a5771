/*
 * Carries a promotion, demotion, kick or ban from the player who asks for it to the guild they
 * belong to. The first command only copies the request, adds the guild ranks from the content, and
 * publishes a shared command to the player's guild. There `Apply` checks the sender's right before
 * it changes a rank or removes a member. A removal takes one step more: `Apply` sends a trusted
 * reply, and that reply publishes to the removed player's inbox and to the chat.
 */
#include "model/guilds/commands/RankCommands.h"

#include "core/types/Describe.h"
#include "model/guilds/commands/InboxSharedCommands.h"

namespace Velmora::Model::Guilds {

DESCRIBE(PromoteDemoteGuildRankCommand) {
    type.Base<ModelCommand>().FIELDS(Player, TargetId, IsPromotion);
}

void PromoteDemoteGuildRankCommand::Execute(ModelCommandContext& context) {
    // The sender is not copied in, as `Apply` takes them from its own context. The time is, so the
    // chat line bears the time of the request.
    SetGuildRankSharedCommand change;
    change.Time = context.Time;
    change.TargetId = TargetId;
    change.IsPromotion = IsPromotion;
    change.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    context.PublishCommand(Player->GuildId, change);
}

DESCRIBE(SetGuildRankSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, TargetId, IsPromotion, GuildRanks);
}

void SetGuildRankSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    const GuildRankAction action = IsPromotion ? GuildRankAction::Promote : GuildRankAction::Demote;
    if (!CheckRight(guild, context, TargetId, action, GuildRanks)) return;

    const GuildRank rank = guild.GetRank(TargetId);
    // Must come before the single step, which stops below co-leader. A co-leader promoted by
    // anyone but the leader matches neither branch, and nothing changes.
    if (IsPromotion && rank == GuildRank::CoLeader && guild.IsLeader(context.SenderId)) {
        guild.SetRank(TargetId, GuildRank::Leader);
        guild.SetRank(context.SenderId, GuildRank::CoLeader);
        Post(guild, context, {SystemMessageType::NewLeader, Time, TargetId});
    } else if (IsPromotion ? rank < GuildRank::CoLeader : rank > GuildRank::Member) {
        // The branch condition keeps the sum in range: a step up ends at co-leader at the highest,
        // a step down at member at the lowest.
        const auto newRank = static_cast<GuildRank>(static_cast<int32_t>(rank) + (IsPromotion ? 1 : -1));
        const auto line = IsPromotion ? SystemMessageType::PlayerPromoted : SystemMessageType::PlayerDemoted;
        guild.SetRank(TargetId, newRank);
        Post(guild, context, {line, Time, TargetId, List<std::string>{ToText(newRank)}});
    }
}

DESCRIBE(KickGuildMemberCommand) {
    type.Base<ModelCommand>().FIELDS(Player, TargetId, TargetInboxId, Message, Permanent);
}

void KickGuildMemberCommand::Execute(ModelCommandContext& context) {
    KickGuildMemberSharedCommand kick;
    kick.TargetId = TargetId;
    kick.TargetInboxId = TargetInboxId;
    kick.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    kick.Permanent = Permanent;
    context.PublishCommand(Player->GuildId, kick);
}

DESCRIBE(KickGuildMemberSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(TargetId, TargetInboxId, GuildRanks, Permanent);
}

void KickGuildMemberSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    const GuildRankAction action = Permanent ? GuildRankAction::Ban : GuildRankAction::Kick;
    if (!CheckRight(guild, context, TargetId, action, GuildRanks)) return;

    guild.RemoveMember(TargetId);
    if (Permanent) guild.BannedMembers.Add(TargetId);

    // The reply runs without the guild at hand, so it takes along the guild's id and its chat
    // broker.
    KickSuccesfulCommand reply;
    reply.TargetInboxId = TargetInboxId;
    reply.TargetId = TargetId;
    reply.GuildId = context.SharedModelId;
    reply.ChatBrokerId = guild.ChatBrokerId;
    reply.Permanent = Permanent;
    context.SendTrustedCommand(reply);
}

DESCRIBE(KickSuccesfulCommand) {
    type.Base<TrustedCommand>().FIELDS(TargetInboxId, TargetId, GuildId, ChatBrokerId, Permanent);
}

void KickSuccesfulCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(TargetInboxId, AddGuildKickSharedCommand(GuildId, Permanent));
    context.PublishCommand(TargetInboxId, AddGuildKickNotificationSharedCommand(GuildId, context.Time, Permanent));

    const auto line =
        Permanent ? SystemMessageType::PlayerBannedFromTheGuild : SystemMessageType::PlayerKickedFromTheGuild;
    context.PublishMessage(ChatBrokerId, SystemLine{line, context.Time, TargetId}.From(context.PublicId));
}

}  // namespace Velmora::Model::Guilds
