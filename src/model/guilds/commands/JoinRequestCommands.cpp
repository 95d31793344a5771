/*
 * Carries a join request from the applicant to the guild and the answer back to the applicant's
 * inbox. The applicant's model and the guild each hold the request under the other's id, and the
 * PendingGuildJoinRequest travels through the chain so that the answer can quote it. Acceptance
 * and refusal for a full guild reach the inbox through a JoinRequestReply, while a rejection by a
 * member is published there directly. An answer does not touch the applicant's own
 * GuildJoinRequests; CancelRequestJoinGuildCommand removes that record.
 */
#include "model/guilds/commands/JoinRequestCommands.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/player/PlayerLevelFeatures.h"

namespace Velmora::Model::Guilds {

DESCRIBE(RequestJoinGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, GuildId, RequestId);
}

std::optional<Refusal> RequestJoinGuildCommand::Check(const CheckContext& context) const {
    return PlayerLevelFeatures::FeatureRefusal(context.ContentManager, LevelupFeature::Guilds, Player->Level);
}

void RequestJoinGuildCommand::Execute(ModelCommandContext& context) {
    // Stands before the first publish, so that a refused request leaves neither the guild nor the
    // player's own record changed.
    RequireAccepted(context);

    RequestJoinGuildSharedCommand request;
    request.Time = context.Time;
    // One value serves both records: the guild and the player store the same id and time.
    request.Request = {RequestId, context.Time};
    request.GuildId = GuildId;
    request.InboxId = Player->InboxId;
    request.MaxMembers = GetConfig(context.ContentManager).GuildMemberCap;
    // The bans live in the player's model, which Apply does not read, so a copy goes with the
    // request.
    request.BannedFromGuilds = Player->BannedFromGuilds;
    context.PublishCommand(GuildId, request);
    // Recorded without waiting for the guild. Set is keyed by guild, so there is one record per
    // guild.
    Player->GuildJoinRequests.Set(GuildId, request.Request);
}

DESCRIBE(RequestJoinGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, Request, GuildId, InboxId, MaxMembers, BannedFromGuilds);
}

void RequestJoinGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!guild.HasMember(context.PublicId) || CheckBanned(context, BannedFromGuilds, GuildId)) return;
    // At the limit the request is not stored, and the applicant gets a negative answer. With a
    // limit of 50, a guild of 49 still takes the request and one of 50 does not.
    if (guild.Members.Count() >= MaxMembers) {
        return context.SendTrustedCommand(RequestJoinFailedCommand(GuildId, InboxId, Request));
    }

    guild.AddJoinRequest(context.SenderId, Request);
    Post(guild, context, {SystemMessageType::PlayerRequestedToJoin, Time});
}

DESCRIBE(CancelRequestJoinGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, GuildId, PlayerCancelled);
}

void CancelRequestJoinGuildCommand::Execute(ModelCommandContext& context) {
    // The player's record goes in both cases. After an answer PlayerCancelled is false, and the
    // guild, which has already dealt with the request, is not contacted.
    Player->GuildJoinRequests.Remove(GuildId);
    if (PlayerCancelled) context.PublishCommand(GuildId, CancelRequestJoinGuildSharedCommand(context.Time, Player));
}

DESCRIBE(CancelRequestJoinGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, Player);
}

void CancelRequestJoinGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!guild.HasMember(context.PublicId)) return;

    // The request is found by the sender's id, so a player can withdraw only their own.
    guild.RemoveJoinRequest(context.SenderId);
    Post(guild, context, {SystemMessageType::RequestToJoinCanceled, Time});
}

DESCRIBE(AcceptJoinRequestCommand) {
    type.Base<ModelCommand>().FIELDS(PlayerId, GuildId, InboxId, Request);
}

void AcceptJoinRequestCommand::Execute(ModelCommandContext& context) {
    AcceptJoinRequestSharedCommand accept;
    accept.PlayerId = PlayerId;
    accept.GuildId = GuildId;
    accept.InboxId = InboxId;
    accept.MaxMembers = GetConfig(context.ContentManager).GuildMemberCap;
    accept.Request = Request;
    accept.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    context.PublishCommand(GuildId, accept);
}

DESCRIBE(AcceptJoinRequestSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(PlayerId, GuildId, InboxId, MaxMembers, Request, GuildRanks);
}

void AcceptJoinRequestSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!guild.HasMember(context.PublicId)) return;
    if (guild.Members.Count() >= MaxMembers) {
        // A full guild drops the request along with refusing it, so it does not stay pending until
        // a place is free.
        guild.RemoveJoinRequest(PlayerId);
        return context.SendTrustedCommand(AcceptJoinFailedCommand(GuildId, InboxId, Request));
    }
    if (!CheckRight(guild, context, PlayerId, GuildRankAction::Accept, GuildRanks)) return;

    // Membership depends on a request having been removed. If it was withdrawn in the meantime, or
    // a second member accepts it too, nobody is added.
    if (guild.RemoveJoinRequest(PlayerId)) guild.AddMember(PlayerId, GuildRank::Member);
    context.SendTrustedCommand(AcceptJoinRequestSuccessCommand(GuildId, InboxId, Request));
}

DESCRIBE(RejectJoinRequestCommand) {
    type.Base<ModelCommand>().FIELDS(PlayerId, GuildId, InboxId, Request);
}

void RejectJoinRequestCommand::Execute(ModelCommandContext& context) {
    // The guild and the inbox are told independently; the negative answer does not wait for the
    // guild to drop the request.
    context.PublishCommand(GuildId, RejectJoinRequestSharedCommand(context.Time, PlayerId));
    context.PublishCommand(InboxId, AddGuildResponseSharedCommand(GuildId, false, context.Time, Request));
}

DESCRIBE(RejectJoinRequestSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, PlayerId);
}

void RejectJoinRequestSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    if (!guild.HasMember(context.PublicId)) return;

    guild.RemoveJoinRequest(PlayerId);
    Post(guild, context, {SystemMessageType::RequestRejected, Time, PlayerId});
}

// Shared by the three replies, which differ just in the flag. The answer is stamped with the time
// at which the reply runs; the time of the request stays inside Request.
void JoinRequestReply::Answer(ModelCommandContext& context, bool accepted) const {
    context.PublishCommand(InboxId, AddGuildResponseSharedCommand(GuildId, accepted, context.Time, Request));
}

DESCRIBE(RequestJoinFailedCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, InboxId, Request);
}

DESCRIBE(AcceptJoinFailedCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, InboxId, Request);
}

DESCRIBE(AcceptJoinRequestSuccessCommand) {
    type.Base<TrustedCommand>().FIELDS(GuildId, InboxId, Request);
}

}  // namespace Velmora::Model::Guilds
