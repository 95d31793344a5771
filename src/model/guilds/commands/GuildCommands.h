#pragma once

#include "model/guilds/commands/CommandChain.h"

// Founding, loading and editing a guild.
namespace Velmora::Model::Guilds {

/// Does nothing for a player who cannot pay. The founder still has to join the guild when it arrives.
class CreateGuildCommand final : public WithPlayer<ModelCommand>, public GuildDetails {
public:
    ModelRef<CashierModel> Cashier;
    int32_t IdNumber = 0;

    CreateGuildCommand() = default;
    CreateGuildCommand(ModelRef<PlayerModel> player, ModelRef<CashierModel> cashier, GuildDetails details,
                       int32_t idNumber)
        : WithPlayer(player), GuildDetails(std::move(details)), Cashier(cashier), IdNumber(idNumber) {}

    static bool CanAfford(const CashierModel& cashier, const IContentManager& content, int64_t now);

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<CreateGuildCommand>& type);
};

class LoadGuildCommand final : public ModelCommand {
public:
    Guid GuildId;

    LoadGuildCommand() = default;
    explicit LoadGuildCommand(Guid guildId) : GuildId(guildId) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<LoadGuildCommand>& type);
};

class EditGuildCommand final : public WithPlayer<ModelCommand>, public GuildDetails {
public:
    EditGuildCommand() = default;
    EditGuildCommand(ModelRef<PlayerModel> player, GuildDetails details)
        : WithPlayer(player), GuildDetails(std::move(details)) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<EditGuildCommand>& type);
};

/// The join type and the other details each take a right of their own. The line is posted whatever was changed.
class EditGuildSharedCommand final : public GuildSharedCommand, public GuildDetails {
public:
    int64_t Time = 0;
    List<GuildRanksCopy> GuildRanks;
    ModelRef<PlayerModel> Player;

    static void Describe(TypeBuilder<EditGuildSharedCommand>& type);

private:
    void Apply(GuildModel& guild, SharedCommandContext& context) override;
};

}  // namespace Velmora::Model::Guilds
