#pragma once

#include "model/guilds/commands/CommandChain.h"

// Joining and leaving a guild.
namespace Velmora::Model::Guilds {

/// Takes a place in an open guild, ahead of loading and joining it.
class AddPlayerToOpenGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;

    AddPlayerToOpenGuildCommand() = default;
    AddPlayerToOpenGuildCommand(ModelRef<PlayerModel> player, Guid guildId) : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<AddPlayerToOpenGuildCommand>& type);
};

class AddPlayerToOpenGuildSharedCommand final : public GuildSharedCommand {
public:
    Guid GuildId;
    int32_t MaxMembers = 0;
    ModelRef<PlayerModel> Player;

    AddPlayerToOpenGuildSharedCommand() = default;
    AddPlayerToOpenGuildSharedCommand(Guid guildId, int32_t maxMembers, ModelRef<PlayerModel> player)
        : GuildId(guildId), MaxMembers(maxMembers), Player(player) {}

    static void Describe(TypeBuilder<AddPlayerToOpenGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// The last step of every way into a guild, whatever its join type, and of founding one.
class JoinOpenGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;

    JoinOpenGuildCommand() = default;
    JoinOpenGuildCommand(ModelRef<PlayerModel> player, Guid guildId) : WithPlayer(player), GuildId(guildId) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<JoinOpenGuildCommand>& type);
};

/// Trusts that the way in was settled before: it reads neither the join type nor the guild's own bans.
class JoinOpenGuildSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    Guid GuildId;
    int32_t MaxMembers = 0;
    ModelRef<PlayerModel> Player;
    List<Guid> BannedFromGuilds;

    static void Describe(TypeBuilder<JoinOpenGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

class JoinOpenGuildSuccessfulCommand final : public WithPlayer<TrustedCommand> {
public:
    Guid GuildId;

    JoinOpenGuildSuccessfulCommand() = default;
    JoinOpenGuildSuccessfulCommand(Guid guildId, ModelRef<PlayerModel> player) : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<JoinOpenGuildSuccessfulCommand>& type);
};

/// Only a signal, which also stands for "not open" and "no invitation".
class GuildFullCommand final : public WithPlayer<TrustedCommand> {
public:
    Guid GuildId;

    GuildFullCommand() = default;
    GuildFullCommand(Guid guildId, ModelRef<PlayerModel> player) : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<GuildFullCommand>& type);
};

class LeaveGuildCommand final : public WithPlayer<ModelCommand> {
public:
    using WithPlayer::WithPlayer;

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<LeaveGuildCommand>& type);
};

class LeaveGuildSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    ModelRef<PlayerModel> Player;

    LeaveGuildSharedCommand() = default;
    LeaveGuildSharedCommand(int64_t time, ModelRef<PlayerModel> player) : Time(time), Player(player) {}

    static void Describe(TypeBuilder<LeaveGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

class LeaveGuildSuccessfulCommand final : public WithPlayer<TrustedCommand> {
public:
    Guid GuildId;

    LeaveGuildSuccessfulCommand() = default;
    LeaveGuildSuccessfulCommand(Guid guildId, ModelRef<PlayerModel> player) : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<LeaveGuildSuccessfulCommand>& type);
};

/// For a player whose guild is gone or no longer lists them. The guild is not told.
class ForceLeaveGuildCommand final : public WithPlayer<ModelCommand> {
public:
    Guid GuildId;

    ForceLeaveGuildCommand() = default;
    ForceLeaveGuildCommand(Guid guildId, ModelRef<PlayerModel> player) : WithPlayer(player), GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<ForceLeaveGuildCommand>& type);
};

}  // namespace Velmora::Model::Guilds
