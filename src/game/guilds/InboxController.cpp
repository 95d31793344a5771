/*
 * Asks for the player's inbox on construction, keeps the model that arrives and passes its changes
 * on as events. Guild kicks found in it are consumed on arrival and after each shared command.
 * Answers to join requests wait longer: a routine holds them back until the inbox is there and the
 * guild controller at rest, then acts on each unprocessed one and listens for more. The two
 * controllers work together there, as joining and forgetting requests are left to the guild
 * controller.
 */
#include "game/guilds/InboxController.h"

#include "game/guilds/GuildController.h"
#include "model/guilds/commands/InboxCommands.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora::Guilds {

using namespace Model::Guilds;

InboxController::InboxController(Shared<Lumo::Sdk::CommandPipeline> pipeline, Shared<Model::PlayerModel> player)
    : _pipeline(std::move(pipeline)), _player(std::move(player)) {
    // Listens before it asks, so that the report of the inbox cannot be missed.
    _pipeline->OnSharedModel.Add(this, &InboxController::OnSharedModel);
    _pipeline->ExecuteCommand(New<LoadInboxCommand>(_player));
}

void InboxController::OnSharedModel(Guid id, const Shared<Model::SharedModel>& model) {
    if (!model.Is<InboxModel>()) return;

    _inbox = model.As<InboxModel>();
    // The player has no inbox id yet, so this one is new and its id has to be recorded with the
    // player.
    if (_player->InboxId.IsEmpty()) {
        _log.Debug("Inbox created");
        _pipeline->ExecuteCommand(New<SetInboxCommand>(_player, id));
    } else {
        _log.Debug("Inbox loaded id: {0}", id);
    }
    _pipeline->RegisterOnSharedCommandExecuted(_inbox, this, &InboxController::OnSharedCommandExecuted);
    InboxLoaded.Raise(id, _inbox);
    // Screens opened before it came have shown it empty.
    InboxChanged.Raise(id, _inbox);
    ConsumeGuildKicks();
}

void InboxController::OnSharedCommandExecuted(Guid senderId, const Shared<Model::ISharedCommand>&) {
    InboxChanged.Raise(senderId, _inbox);
    ConsumeGuildKicks();
}

void InboxController::ClearKickNotifications() {
    // The amount is also 0 before the inbox has arrived, so nothing is sent then either.
    if (GetKickAmount() > 0) _pipeline->ExecuteCommand(New<ClearKickNotificationsCommand>(_player));
}

void InboxController::ClearBanNotifications() {
    if (GetBanAmount() > 0) _pipeline->ExecuteCommand(New<ClearBanNotificationsCommand>(_player));
}

void InboxController::ConsumeGuildKicks() {
    // Runs after every change of the inbox, so the test for an empty list keeps each of those from
    // sending a command.
    if (!_inbox || _inbox->GuildKicks.empty()) return;
    _pipeline->ExecuteCommand(New<ConsumeGuildKicksCommand>(_player, _inbox->GuildKicks));
}

void InboxController::ProcessJoinRequestResponses(GuildController& guilds) {
    if (!_inbox) return;

    // A join that an answer starts does not make the next answer one for a member.
    const bool isInNoGuild = _player->GuildId.IsEmpty();
    // An answer already processed may still be listed; leaving it out keeps it from starting a
    // second join.
    const auto responses = _inbox->GuildResponses.Where([](const auto& response) { return !response.Processed; });
    for (const InboxModel::GuildResponse& response : responses) {
        ActOn(response, isInNoGuild, guilds);
        _pipeline->ExecuteCommand(New<ProcessGuildResponseCommand>(response.GuildId, _player->InboxId));
    }
    if (!responses.empty()) _log.Debug("{0} guild join request responses processed.", responses.Count());
    // Comes last because ActOn looks through the kicks to tell whether an acceptance is out of
    // date.
    ConsumeGuildKicks();
}

// Only an acceptance that still holds leads to a join, and that path returns early. A refusal, an
// acceptance for a player already in a guild and one followed by a kick all fall through to the
// end, where the request is forgotten without counting as cancelled by the player.
void InboxController::ActOn(const InboxModel::GuildResponse& response, bool isInNoGuild, GuildController& guilds) {
    const Guid guildId = response.GuildId;
    if (!response.Accepted) {
        _log.Info("Join request rejected for joining guild {0}...", guildId);
    } else if (!isInNoGuild) {
        _log.Info("Ignoring accepted join request for joining guild {0}...", guildId);
    } else if (_inbox->GuildKicks.Any([&](const auto& kick) { return kick.GuildId == guildId; })) {
        _log.Info("Player kicked or banned after request, ignoring accepted join request for joining guild {0}...",
                  guildId);
    } else {
        _log.Info("Guild join request accepted, joining guild {0}...", guildId);
        return guilds.JoinOpenGuild(guildId);
    }
    guilds.CancelJoinRequest(guildId, false);
}

Engine::Routine InboxController::CoProcessJoinRequestResponses(Shared<GuildController> guilds) {
    // `guilds` keeps this controller alive.
    co_await Engine::Until([this] { return static_cast<bool>(_inbox); });
    co_await Engine::Until(
        [guilds] { return guilds->GuildState() == GuildState::None || guilds->GuildState() == GuildState::Normal; });

    // Takes the answers already there before listening for new ones, with no wait in between.
    ProcessJoinRequestResponses(*guilds);
    // The listener holds a plain pointer and is registered under the guild controller, so it does
    // not itself keep that controller alive.
    const auto onCommand = [this, guilds = guilds.Get()](Guid, const Shared<Model::ISharedCommand>& command) {
        if (command.Is<AddGuildResponseSharedCommand>()) ProcessJoinRequestResponses(*guilds);
    };
    _pipeline->RegisterOnSharedCommandExecuted(_inbox, guilds.Get(), onCommand);
}

}  // namespace Velmora::Guilds
