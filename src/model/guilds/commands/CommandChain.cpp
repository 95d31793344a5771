/*
 * Runs shared commands on the model they were published to, and gives guild commands their common
 * checks and chat posting. `Execute` casts the model to the expected type and hands it to the
 * command's own `Apply`, which can use the checks before it changes the guild.
 */
#include "model/guilds/commands/CommandChain.h"

#include "core/types/TypeInfo.h"
#include "service/commands/Services.h"

namespace Velmora::Model::Guilds {

template <class Target>
void SharedCommandOn<Target>::Execute(SharedCommandContext& context) {
    // The cast yields null for another kind of model, and control then falls through to the log.
    if (const auto model = context.SharedModel.As<Target>()) return Apply(*model, context);

    context.LumoContext().LoggingService().Error([&] {
        return Format("{0}: Public id: {1} Shared model id: {2} Sender id:{3} Shared model is wrong type ",
                      GetType().Name(), context.PublicId, context.SharedModelId, context.SenderId);
    });
}

// The template's body is visible only in this file, so a new target type needs a line here and its
// `extern` twin in the header, or it fails to link.
template class SharedCommandOn<GuildModel>;
template class SharedCommandOn<InboxModel>;

bool GuildSharedCommand::CheckRight(const GuildModel& guild, const SharedCommandContext& context, Guid target,
                                    GuildRankAction action, const List<GuildRanksCopy>& ranks) const {
    // The actor is the context's sender, while the rights table is whatever the caller passes in.
    const bool isAllowed = guild.IsActionAllowed(context.SenderId, target, action, ranks);
    if (!isAllowed) LogUnallowed(context, target, action);
    return isAllowed;
}

void GuildSharedCommand::LogUnallowed(const SharedCommandContext& context, Guid target, GuildRankAction action) const {
    context.LumoContext().LoggingService().Warn([&] {
        return Format("{0}: Unallowed action GuildId:{1} UserId:{2} TargetId:{3} Action:{4} ", GetType().Name(),
                      context.SharedModelId, context.SenderId, target, action);
    });
}

bool GuildSharedCommand::CheckBanned(const SharedCommandContext& context, const List<Guid>& bannedFromGuilds,
                                     Guid guildId) {
    // True means banned, so a caller must stop on true, the reverse of `CheckRight`.
    if (!bannedFromGuilds.Contains(guildId)) return false;
    context.LumoContext().LoggingService().Error([] { return "Trying to join a guild the player is banned from"; });
    return true;
}

// A line given only a type and a time leaves the target and the items empty.
ChatSharedMessage SystemLine::From(Guid senderId) const {
    ChatSharedMessage message;
    message.Time = Time;
    message.IsSystemMessage = true;
    message.SenderId = senderId;
    message.TargetId = TargetId;
    message.ItemIds = ItemIds;
    message.SystemMessageType = Type;
    return message;
}

void Post(const GuildModel& guild, SharedCommandContext& context, const SystemLine& line) {
    // The channel is read from the guild at this moment, so the line goes to the one recorded now.
    context.PublishMessage(guild.ChatBrokerId, line.From(context.SenderId));
}

}  // namespace Velmora::Model::Guilds
