#pragma once

#include "model/guilds/commands/CommandChain.h"

// Giving a guild its chat channel, following it and posting notices to it.
namespace Velmora::Model::Guilds {

class SetGuildChatCommand final : public ModelCommand {
public:
    Guid GuildId;
    Guid ChatBrokerId;

    SetGuildChatCommand() = default;
    SetGuildChatCommand(Guid guildId, Guid chatBrokerId) : GuildId(guildId), ChatBrokerId(chatBrokerId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetGuildChatCommand>& type);
};

/// Of two channels that were created at once, the first stays.
class SetGuildChatSharedCommand final : public GuildSharedCommand {
public:
    Guid ChatBrokerId;

    SetGuildChatSharedCommand() = default;
    explicit SetGuildChatSharedCommand(Guid chatBrokerId) : ChatBrokerId(chatBrokerId) {}

    static void Describe(TypeBuilder<SetGuildChatSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

class SubscribeGuildChatCommand final : public ModelCommand {
public:
    Guid GuildId;

    SubscribeGuildChatCommand() = default;
    explicit SubscribeGuildChatCommand(Guid guildId) : GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SubscribeGuildChatCommand>& type);
};

/// Subscribes the sender to the guild's channel, or to a new one if there is none.
class SubscribeGuildChatSharedCommand final : public GuildSharedCommand {
public:
    /// Comes back with the report of a new channel.
    static constexpr int64_t RequestId = 1001;

    int64_t Time = 0;

    SubscribeGuildChatSharedCommand() = default;
    explicit SubscribeGuildChatSharedCommand(int64_t time) : Time(time) {}

    static void Describe(TypeBuilder<SubscribeGuildChatSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// Asks for a range of a channel's messages again, both ends included.
class SyncBrokerCommand final : public ModelCommand {
public:
    ::Core::Guid Guid;
    int64_t FromSequenceNumber = 0;
    int64_t ToSequenceNumber = 0;

    SyncBrokerCommand() = default;
    SyncBrokerCommand(::Core::Guid guid, int64_t fromSequenceNumber, int64_t toSequenceNumber)
        : Guid(guid), FromSequenceNumber(fromSequenceNumber), ToSequenceNumber(toSequenceNumber) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SyncBrokerCommand>& type);
};

class SetLastMessageTimeCommand final : public WithPlayer<ModelCommand> {
public:
    int64_t Timestamp = 0;

    SetLastMessageTimeCommand() = default;
    SetLastMessageTimeCommand(ModelRef<PlayerModel> player, int64_t timestamp)
        : WithPlayer(player), Timestamp(timestamp) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetLastMessageTimeCommand>& type);
};

/// Posts a system line for a member; for the rules outside this folder.
class SendNotificationToGuildSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    Guid TargetId;
    Optional<List<std::string>> ItemIds;
    SystemMessageType MessageType = SystemMessageType::None;

    static void Describe(TypeBuilder<SendNotificationToGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

}  // namespace Velmora::Model::Guilds
