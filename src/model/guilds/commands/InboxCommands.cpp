/*
 * Lets a player load or create an inbox and tidy what guilds have left there. These commands
 * change the player's model directly, but reach an existing inbox only by publishing a shared
 * command to its id.
 */
#include "model/guilds/commands/InboxCommands.h"

#include "core/types/Describe.h"
#include "model/guilds/commands/InboxSharedCommands.h"

namespace Velmora::Model::Guilds {

DESCRIBE(LoadInboxCommand) {
    type.Base<ModelCommand>().FIELDS(Player);
}

void LoadInboxCommand::Execute(ModelCommandContext& context) {
    // An empty id is the sole sign that the player has no inbox. Until `SetInboxCommand` has
    // stored one, running this again creates another.
    if (!Player->InboxId.IsEmpty()) return context.LoadSharedModel(Player->InboxId);

    InboxModel inbox;
    // `Authorize` compares with this id, so without it the creator could not hold the inbox.
    inbox.OwnerId = context.PublicId;
    context.CreateSharedModel(inbox);
}

DESCRIBE(SetInboxCommand) {
    type.Base<ModelCommand>().FIELDS(Player, InboxId);
}

void SetInboxCommand::Execute(ModelCommandContext&) {
    Player->InboxId = InboxId;
}

DESCRIBE(ClearKickNotificationsCommand) {
    type.Base<ModelCommand>().FIELDS(Player);
}

void ClearKickNotificationsCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(Player->InboxId, ClearKickNotificationsSharedCommand());
}

DESCRIBE(ClearBanNotificationsCommand) {
    type.Base<ModelCommand>().FIELDS(Player);
}

void ClearBanNotificationsCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(Player->InboxId, ClearBanNotificationsSharedCommand());
}

DESCRIBE(ConsumeGuildKicksCommand) {
    type.Base<ModelCommand>().FIELDS(Player, KickedFromGuilds);
}

void ConsumeGuildKicksCommand::Execute(ModelCommandContext& context) {
    for (const InboxModel::GuildKick& kick : KickedFromGuilds) {
        // A kick that is not permanent leaves the player's model as it is; only a ban has to be
        // remembered.
        if (kick.Permanent) Player->BannedFromGuilds.Add(kick.GuildId);
    }
    // Published even for an empty list, and after the loop, so the bans are in the player's model
    // before the inbox is told.
    context.PublishCommand(Player->InboxId, ConsumeGuildKicksSharedCommand());
}

DESCRIBE(ProcessGuildResponseCommand) {
    type.Base<ModelCommand>().FIELDS(GuildId, InboxId);
}

void ProcessGuildResponseCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(InboxId, ProcessGuildResponseSharedCommand(GuildId));
}

}  // namespace Velmora::Model::Guilds
