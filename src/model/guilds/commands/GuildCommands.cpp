/*
 * Founds, loads and edits guilds. Founding charges the cashier and then creates the shared model
 * with the founder as its leader. Editing sends the new details along with a copy of the rights
 * table, and the shared command decides by right which of them the guild takes over.
 */
#include "model/guilds/commands/GuildCommands.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model::Guilds {

DESCRIBE(CreateGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Cashier, Name, Description, IdNumber, BadgeIconId, BadgeColorId,
                                     BadgeStyleId, Purpose, JoinType, LevelRequirement);
}

// Static, so that the price can be tested without building a command; `Execute` applies the same
// test.
bool CreateGuildCommand::CanAfford(const CashierModel& cashier, const IContentManager& content, int64_t now) {
    const auto& config = GetConfig(content);
    return cashier.CanAfford(config.GuildCreationCostType, config.GuildCreationCost, now);
}

void CreateGuildCommand::Execute(ModelCommandContext& context) {
    // Comes before the payment, so a refusal leaves both the cashier and the guilds untouched.
    if (!CanAfford(*Cashier, context.ContentManager, context.Time)) return;
    const auto& config = GetConfig(context.ContentManager);
    Cashier->Pay(config.GuildCreationCostType, config.GuildCreationCost, CurrencyTarget::GuildCreation, context.Time);

    GuildModel guild;
    // Copies only the `GuildDetails` part; the fields that belong to `GuildModel` itself are set
    // one by one below.
    guild.Details() = Details();
    guild.CreationTime = guild.LastActivityTime = context.Time;
    guild.IdNumber = IdNumber;
    guild.Level = 1;
    // Done before the model is created, so the guild never exists without a leader.
    guild.AddMember(context.PublicId, GuildRank::Leader);
    context.CreateSharedModel(guild);
}

DESCRIBE(LoadGuildCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId);
}

void LoadGuildCommand::Execute(ModelCommandContext& context) {
    context.LoadSharedModel(GuildId);
}

DESCRIBE(EditGuildCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Name, Description, BadgeIconId, BadgeColorId, BadgeStyleId, Purpose,
                                     JoinType, LevelRequirement);
}

void EditGuildCommand::Execute(ModelCommandContext& context) {
    EditGuildSharedCommand edit;
    edit.Details() = Details();
    edit.Time = context.Time;
    // Copied when the edit is sent, so wherever the command runs it is judged by the same rows.
    edit.GuildRanks = GuildModel::GetGuildRanksCopy(context.ContentManager);
    edit.Player = Player;
    // The target is the guild in the player's own model; the caller cannot name another.
    context.PublishCommand(Player->GuildId, edit);
}

DESCRIBE(EditGuildSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Time, GuildRanks, Name, Description, BadgeIconId, BadgeColorId, BadgeStyleId,
                                       LevelRequirement, Purpose, JoinType, Player);
}

void EditGuildSharedCommand::Apply(GuildModel& guild, SharedCommandContext& context) {
    const auto may = [&](GuildRankAction action) {
        return guild.IsEditActionAllowed(context.SenderId, action, GuildRanks);
    };
    // Settled before the details are copied, because that copy overwrites `guild.JoinType`. Take
    // an open guild and an edit to `InviteOnly` by a sender who has only `EditGuild`: the copy
    // sets `InviteOnly` and the line after it puts `Open` back. With only `ToggleOpen`, the join
    // type alone changes.
    const GuildJoinType joinType = may(GuildRankAction::ToggleOpen) ? JoinType : guild.JoinType;
    if (may(GuildRankAction::EditGuild)) guild.Details() = Details();
    guild.JoinType = joinType;
    Post(guild, context, {SystemMessageType::GuildInfoWasEdited, Time});
}

}  // namespace Velmora::Model::Guilds
