/*
 * Declares the commands that an inbox's owner runs. Loading comes first, and for a new inbox
 * `SetInboxCommand` follows, because the clearing and consuming commands find the inbox through
 * the id in the player's model. Responses are the exception: their command is handed the inbox id.
 */
#pragma once

#include "model/guilds/commands/CommandChain.h"

// How an inbox's owner loads and tidies it.
namespace Velmora::Model::Guilds {

/// Creates the inbox of a player who has none; `SetInboxCommand` must then record its id.
class LoadInboxCommand final : public WithPlayer<ModelCommand> {
public:
    using WithPlayer::WithPlayer;

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<LoadInboxCommand>& type);
};

// Completes the creation of an inbox: the later commands publish to the id stored here. It
// replaces an earlier id without asking.
class SetInboxCommand final : public WithPlayer<ModelCommand> {
public:
    Guid InboxId;

    SetInboxCommand() = default;
    SetInboxCommand(ModelRef<PlayerModel> player, Guid inboxId) : WithPlayer(player), InboxId(inboxId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetInboxCommand>& type);
};

// Affects kick notices alone; ban notices are kept in a separate list with a command of their own.
class ClearKickNotificationsCommand final : public WithPlayer<ModelCommand> {
public:
    using WithPlayer::WithPlayer;

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<ClearKickNotificationsCommand>& type);
};

class ClearBanNotificationsCommand final : public WithPlayer<ModelCommand> {
public:
    using WithPlayer::WithPlayer;

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<ClearBanNotificationsCommand>& type);
};

/// Takes the bans over into the player's model.
class ConsumeGuildKicksCommand final : public WithPlayer<ModelCommand> {
public:
    // The entries as the caller read them from the inbox. The command works from this list and
    // does not look into the inbox itself.
    List<InboxModel::GuildKick> KickedFromGuilds;

    ConsumeGuildKicksCommand() = default;
    ConsumeGuildKicksCommand(ModelRef<PlayerModel> player, List<InboxModel::GuildKick> kickedFromGuilds)
        : WithPlayer(player), KickedFromGuilds(std::move(kickedFromGuilds)) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<ConsumeGuildKicksCommand>& type);
};

// Needs no player model, since both ids come from the caller.
class ProcessGuildResponseCommand final : public ModelCommand {
public:
    // Names the guild whose response is meant, and is passed on to the shared command.
    Guid GuildId;
    // Where the shared command is published.
    Guid InboxId;

    ProcessGuildResponseCommand() = default;
    ProcessGuildResponseCommand(Guid guildId, Guid inboxId) : GuildId(guildId), InboxId(inboxId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<ProcessGuildResponseCommand>& type);
};

}  // namespace Velmora::Model::Guilds
