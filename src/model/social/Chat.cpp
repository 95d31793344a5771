/*
 * Publishes one player's chat line to a channel, stamps the player's last chat time and records
 * the message for analytics.
 */
#include "model/social/Chat.h"

#include "core/types/Describe.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {

DESCRIBE(ChatSharedMessage) {
    type.Base<ISharedMessage>().FIELDS(Message, Time, IsSystemMessage, SenderId, TargetId, ItemIds, SystemMessageType);
}

DESCRIBE(SendChatMessageCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Guid, Message);
}

void SendChatMessageCommand::Execute(ModelCommandContext& context) {
    ChatSharedMessage line;
    line.Message = Message;
    line.Time = context.Time;
    context.PublishMessage(Guid, line);
    // The line and the player take the same context time, so the stamp equals the time shown on
    // the player's latest line.
    Player->LastChatMessageTimestamp = context.Time;

    auto& record = context.AnalyticsManager.Analytics();
    record.RecordField("chat_message_guild", Player->GuildId);
    record.RecordField("chat_message", Message);
}

}  // namespace Velmora::Model
