#pragma once

#include "model/guilds/commands/CommandChain.h"

// A request is recorded in the guild and in the applicant's model, and answered in the applicant's inbox, which is what
// `InboxId` means here. The shared commands act only where the executing party, not the sender, is a member.
namespace Velmora::Model::Guilds {

class RequestJoinGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;
    Guid RequestId;

    RequestJoinGuildCommand() = default;
    RequestJoinGuildCommand(ModelRef<PlayerModel> player, Guid guildId, Guid requestId)
        : WithPlayer(player), GuildId(guildId), RequestId(requestId) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<RequestJoinGuildCommand>& type);
};

class RequestJoinGuildSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    PendingGuildJoinRequest Request;
    Guid GuildId;
    Guid InboxId;
    int32_t MaxMembers = 0;
    List<Guid> BannedFromGuilds;

    static void Describe(TypeBuilder<RequestJoinGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// The guild is told only when the player withdraws the request, not when it has been answered.
class CancelRequestJoinGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;
    bool PlayerCancelled = false;

    CancelRequestJoinGuildCommand() = default;
    CancelRequestJoinGuildCommand(ModelRef<PlayerModel> player, Guid guildId, bool playerCancelled)
        : WithPlayer(player), GuildId(guildId), PlayerCancelled(playerCancelled) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<CancelRequestJoinGuildCommand>& type);
};

class CancelRequestJoinGuildSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    ModelRef<PlayerModel> Player;

    CancelRequestJoinGuildSharedCommand() = default;
    CancelRequestJoinGuildSharedCommand(int64_t time, ModelRef<PlayerModel> player) : Time(time), Player(player) {}

    static void Describe(TypeBuilder<CancelRequestJoinGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

class AcceptJoinRequestCommand final : public ModelCommand {
public:
    Guid PlayerId;
    Guid GuildId;
    Guid InboxId;
    PendingGuildJoinRequest Request;

    AcceptJoinRequestCommand() = default;
    AcceptJoinRequestCommand(Guid playerId, Guid guildId, Guid inboxId, PendingGuildJoinRequest request)
        : PlayerId(playerId), GuildId(guildId), InboxId(inboxId), Request(request) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<AcceptJoinRequestCommand>& type);
};

/// The applicant is a member at once, and joins like anybody else on reading the answer.
class AcceptJoinRequestSharedCommand final : public GuildSharedCommand {
public:
    Guid PlayerId;
    Guid GuildId;
    Guid InboxId;
    int32_t MaxMembers = 0;
    PendingGuildJoinRequest Request;
    List<GuildRanksCopy> GuildRanks;

    static void Describe(TypeBuilder<AcceptJoinRequestSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

class RejectJoinRequestCommand final : public ModelCommand {
public:
    Guid PlayerId;
    Guid GuildId;
    Guid InboxId;
    PendingGuildJoinRequest Request;

    RejectJoinRequestCommand() = default;
    RejectJoinRequestCommand(Guid playerId, Guid guildId, Guid inboxId, PendingGuildJoinRequest request)
        : PlayerId(playerId), GuildId(guildId), InboxId(inboxId), Request(request) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<RejectJoinRequestCommand>& type);
};

class RejectJoinRequestSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    Guid PlayerId;

    RejectJoinRequestSharedCommand() = default;
    RejectJoinRequestSharedCommand(int64_t time, Guid playerId) : Time(time), PlayerId(playerId) {}

    static void Describe(TypeBuilder<RejectJoinRequestSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// A reply that writes the guild's answer into the applicant's inbox.
class JoinRequestReply : public TrustedCommand {
public:
    Guid GuildId;
    Guid InboxId;
    PendingGuildJoinRequest Request;

    JoinRequestReply() = default;
    JoinRequestReply(Guid guildId, Guid inboxId, PendingGuildJoinRequest request)
        : GuildId(guildId), InboxId(inboxId), Request(request) {}

protected:
    void Answer(ModelCommandContext& context, bool accepted) const;
};

/// The guild was full when the request came.
class RequestJoinFailedCommand final : public JoinRequestReply {
public:
    using JoinRequestReply::JoinRequestReply;

    void Execute(ModelCommandContext& context) override { Answer(context, false); }
    static void Describe(TypeBuilder<RequestJoinFailedCommand>& type);
};

/// The guild was full when a member accepted the request.
class AcceptJoinFailedCommand final : public JoinRequestReply {
public:
    using JoinRequestReply::JoinRequestReply;

    void Execute(ModelCommandContext& context) override { Answer(context, false); }
    static void Describe(TypeBuilder<AcceptJoinFailedCommand>& type);
};

class AcceptJoinRequestSuccessCommand final : public JoinRequestReply {
public:
    using JoinRequestReply::JoinRequestReply;

    void Execute(ModelCommandContext& context) override { Answer(context, true); }
    static void Describe(TypeBuilder<AcceptJoinRequestSuccessCommand>& type);
};

}  // namespace Velmora::Model::Guilds
