#pragma once

#include "model/guilds/commands/CommandChain.h"

// Promotions, demotions, kicks and bans.
namespace Velmora::Model::Guilds {

class PromoteDemoteGuildRankCommand final : public WithPlayer<ModelCommand> {
public:
    Guid TargetId;
    bool IsPromotion = false;

    PromoteDemoteGuildRankCommand() = default;
    PromoteDemoteGuildRankCommand(ModelRef<PlayerModel> player, Guid targetId, bool isPromotion)
        : WithPlayer(player), TargetId(targetId), IsPromotion(isPromotion) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<PromoteDemoteGuildRankCommand>& type);
};

/// One step up or down. A leader who promotes a co-leader changes places with them.
class SetGuildRankSharedCommand final : public GuildSharedCommand {
public:
    int64_t Time = 0;
    Guid TargetId;
    bool IsPromotion = false;
    List<GuildRanksCopy> GuildRanks;

    static void Describe(TypeBuilder<SetGuildRankSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// A permanent kick is a ban. `Message` is sent as null and never read.
class KickGuildMemberCommand final : public WithPlayer<ModelCommand> {
public:
    Guid TargetId;
    Guid TargetInboxId;
    OptionalText Message;
    bool Permanent = false;

    KickGuildMemberCommand() = default;
    KickGuildMemberCommand(ModelRef<PlayerModel> player, Guid targetId, Guid targetInboxId, bool permanent)
        : WithPlayer(player), TargetId(targetId), TargetInboxId(targetInboxId), Permanent(permanent) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<KickGuildMemberCommand>& type);
};

class KickGuildMemberSharedCommand final : public GuildSharedCommand {
public:
    Guid TargetId;
    Guid TargetInboxId;
    List<GuildRanksCopy> GuildRanks;
    bool Permanent = false;

    static void Describe(TypeBuilder<KickGuildMemberSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

/// Tells the removed player and the chat.
class KickSuccesfulCommand final : public TrustedCommand {
public:
    Guid TargetInboxId;
    Guid TargetId;
    Guid GuildId;
    Guid ChatBrokerId;
    bool Permanent = false;

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<KickSuccesfulCommand>& type);
};

}  // namespace Velmora::Model::Guilds
