#pragma once

#include "core/logging/Log.h"
#include "engine/routines/Routine.h"
#include "model/guilds/InboxModel.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora::Guilds {

using Model::Guilds::InboxModel;

class GuildController;

/// Follows the player's inbox, and acts on the kicks and the answers to join requests that arrive in it.
class InboxController final : public Object {
public:
    /// After every shared command on the inbox, with that command's sender; and when it arrives, with its id.
    Event<Guid, Shared<InboxModel>> InboxChanged;
    /// With the inbox's id.
    Event<Guid, Shared<InboxModel>> InboxLoaded;

    /// Asks the service for the inbox, or for a new one.
    InboxController(Shared<Lumo::Sdk::CommandPipeline> pipeline, Shared<Model::PlayerModel> player);

    /// Empty until it has arrived.
    const Shared<InboxModel>& Inbox() const { return _inbox; }

    int GetInvitationsAmount() const { return _inbox ? _inbox->GuildInvitations.Count() : 0; }
    int GetKickAmount() const { return _inbox ? _inbox->GuildKickNotifications.Count() : 0; }
    int GetBanAmount() const { return _inbox ? _inbox->GuildBanNotifications.Count() : 0; }

    void ClearKickNotifications();
    void ClearBanNotifications();
    void ConsumeGuildKicks();

    /// Joins a guild that has accepted, and forgets every other request that has been answered.
    void ProcessJoinRequestResponses(GuildController& guilds);
    /// Does so as soon as the inbox is there and the guild controller at rest, and from then on for every new answer.
    Engine::Routine CoProcessJoinRequestResponses(Shared<GuildController> guilds);

private:
    void OnSharedModel(Guid id, const Shared<Model::SharedModel>& model);
    void OnSharedCommandExecuted(Guid senderId, const Shared<Model::ISharedCommand>& command);
    void ActOn(const InboxModel::GuildResponse& response, bool isInNoGuild, GuildController& guilds);

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    Shared<Model::PlayerModel> _player;
    Shared<InboxModel> _inbox;
    ILog& _log = LogManager::GetLogger<InboxController>();
};

}  // namespace Velmora::Guilds
