/*
 * Defines what a chat channel carries and the command that puts a player's text there. Execute
 * copies the text into a fresh message and publishes it under the command's Guid.
 */
#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

// Values count up from None at 0, so PlayerJoinedGuild is 1 and NewLeader is 15. A name inserted
// in the middle shifts the numbers of those after it. ENUM_NAMES below repeats the list and has to
// be kept in step.
enum class SystemMessageType : int32_t {
    None,
    PlayerJoinedGuild,
    JoinInvitationCanceled,
    RequestToJoinCanceled,
    GuildInfoWasEdited,
    PlayerInvitedToGuild,
    PlayerKickedFromTheGuild,
    PlayerBannedFromTheGuild,
    PlayerLeftTheGuild,
    PlayerPromoted,
    PlayerDemoted,
    PlayerRejectedInvite,
    RequestRejected,
    PlayerGotCharacter,
    PlayerRequestedToJoin,
    NewLeader,
};
ENUM_NAMES(SystemMessageType, None, PlayerJoinedGuild, JoinInvitationCanceled, RequestToJoinCanceled,
           GuildInfoWasEdited, PlayerInvitedToGuild, PlayerKickedFromTheGuild, PlayerBannedFromTheGuild,
           PlayerLeftTheGuild, PlayerPromoted, PlayerDemoted, PlayerRejectedInvite, RequestRejected, PlayerGotCharacter,
           PlayerRequestedToJoin, NewLeader);

/// A line of guild chat. A player's line has only its text and time; the rest is for those that the guild rules post.
class ChatSharedMessage : public ISharedMessage {
public:
    OptionalText Message;
    int64_t Time = 0;
    bool IsSystemMessage = false;
    Guid SenderId;
    Guid TargetId;
    Optional<List<std::string>> ItemIds;
    // The enum keyword is needed because the member has the type's own name and hides it inside
    // the class.
    enum SystemMessageType SystemMessageType = SystemMessageType::None;

    static void Describe(TypeBuilder<ChatSharedMessage>& type);
};

class SendChatMessageCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    /// The chat channel's broker.
    ::Core::Guid Guid;
    OptionalText Message;

    SendChatMessageCommand() = default;
    // The channel's type is written in full because the member Guid hides the short name here.
    SendChatMessageCommand(ModelRef<PlayerModel> player, ::Core::Guid channel, std::string message)
        : Player(player), Guid(channel), Message(std::move(message)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SendChatMessageCommand>& type);
};

}  // namespace Velmora::Model
