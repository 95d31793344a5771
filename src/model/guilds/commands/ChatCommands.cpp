/*
 * Connects players to a guild's chat channel and posts system lines there. Setting the channel and
 * subscribing each start as a player command that publishes a shared one to the guild. If the
 * guild has no channel, subscribing asks the broker for a new one, whose id enters the guild only
 * through `SetGuildChatCommand`.
 */
#include "model/guilds/commands/ChatCommands.h"

#include "core/types/Describe.h"
#include "service/commands/Services.h"

namespace Velmora::Model::Guilds {

DESCRIBE(SetGuildChatCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId, ChatBrokerId);
}

void SetGuildChatCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(GuildId, SetGuildChatSharedCommand(ChatBrokerId));
}

DESCRIBE(SetGuildChatSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(ChatBrokerId);
}

void SetGuildChatSharedCommand::Apply(GuildModel& guild, SharedCommandContext&) {
    // Tested here because only the shared command sees the guild's current state. If ids A and B
    // arrive in turn, A is stored and B is dropped.
    if (guild.ChatBrokerId.IsEmpty()) guild.ChatBrokerId = ChatBrokerId;
}

DESCRIBE(SubscribeGuildChatCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId);
}

void SubscribeGuildChatCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(GuildId, SubscribeGuildChatSharedCommand(context.Time));
}

DESCRIBE(SubscribeGuildChatSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time);
}

void SubscribeGuildChatSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    // The command runs wherever the guild is held, but only the sender wants the subscription.
    // Without this test, other holders would subscribe as well.
    if (context.SenderId != context.PublicId) return;

    Lumo::Sdk::IBrokerService& broker = context.LumoContext().BrokerService();
    if (guild.ChatBrokerId.IsEmpty()) {
        // The guild's id stays empty for now, so a second subscriber in the meantime also creates
        // a channel.
        broker.CreateAndSubscribe(RequestId);
    } else {
        broker.Subscribe(guild.ChatBrokerId);
    }
}

DESCRIBE(SyncBrokerCommand) {
    type.Base<ModelCommand>().FIELDS(Guid, FromSequenceNumber, ToSequenceNumber);
}

void SyncBrokerCommand::Execute(ModelCommandContext& context) {
    context.RequestMessages(Guid, FromSequenceNumber, ToSequenceNumber);
}

DESCRIBE(SetLastMessageTimeCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Timestamp);
}

void SetLastMessageTimeCommand::Execute(ModelCommandContext&) {
    Player->LastChatMessageTimestamp = Timestamp;
}

DESCRIBE(SendNotificationToGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, TargetId, ItemIds, MessageType);
}

void SendNotificationToGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    // Membership is judged when the command is applied: a sender who has left by then posts
    // nothing.
    if (guild.HasMember(context.SenderId)) Post(guild, context, {MessageType, Time, TargetId, ItemIds});
}

}  // namespace Velmora::Model::Guilds
