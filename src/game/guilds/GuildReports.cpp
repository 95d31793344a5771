// What the guild controller does when the pipeline reports a guild, a command on it or the end of its following.
#include "game/guilds/DiscoveryAnswer.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "model/guilds/commands/ChatCommands.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/guilds/commands/InvitationCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/guilds/commands/RankCommands.h"

namespace Velmora::Guilds {

using namespace Model::Guilds;

namespace {

// Folds one type test per listed command with `||`, so testing stops at the first type that
// matches.
template <class... Commands>
bool IsOneOf(const Shared<Model::ISharedCommand>& command) {
    return (command.Is<Commands>() || ...);
}

}  // namespace

// The order of the tests decides what a report means. While loading, only the player's own guild
// is taken; at rest outside a guild, none is. The player's own guild without the player in it ends
// the membership. What remains goes to OnGuild, including a guild being created or joined, whose
// id is not yet the player's.
void GuildController::OnSharedModel(Guid id, const Shared<Model::SharedModel>& model) {
    // A null model reports that there is nothing under this id. It is dealt with before the cast,
    // which would otherwise make it look like a model of another type and drop it.
    if (!model) return OnMissingModel(id);
    const auto guild = model.As<GuildModel>();
    if (!guild) return;

    if (_state == GuildState::Loading && id != _player->GuildId) {
        _log.Error("OnSharedModel: Loaded guild model is not players own guild (Loaded:{0} Players:{1})", id,
                   _player->GuildId);
    } else if (_state == GuildState::None) {
        _log.Error("OnSharedModel: Unknown guild model receivet (Loaded:{0} {1})", id, guild->GetType().FullName());
    } else if (id == _player->GuildId && !guild->HasMember(OwnId())) {
        ForceLeave();
    } else {
        OnGuild(id, guild);
    }
}

void GuildController::OnMissingModel(Guid id) {
    // Outside a join the guild being joined is empty too; another player's record may name the empty id.
    if (id.IsEmpty()) return;

    if (id == _guildToJoin) {
        _shell->ShowGuildFull();
        ChangeState(GuildState::None);
    } else if (id == _player->GuildId) {
        ForceLeave();
    }
}

// The command carries the id of the guild held. OnCommandExecuted reads it back to forget the
// cached record and to publish the player as being in no guild.
void GuildController::ForceLeave() {
    Execute<ForceLeaveGuildCommand>(_guildId, _player);
    ChangeState(GuildState::None);
}

void GuildController::OnGuild(Guid id, const Shared<GuildModel>& guild) {
    // A repeated report under the same id keeps the mirror already held and its one registration.
    // The steps below still run, as they depend on the state and not on whether the guild is new.
    if (_guildId != id) {
        _guildId = id;
        _guild = guild;
        _pipeline->RegisterOnSharedCommandExecuted(guild, this, &GuildController::OnSharedCommandExecuted);
    }

    if (_state == GuildState::Loading) {
        Execute<SubscribeGuildChatCommand>(id);
        _log.Debug("OnSharedModel Loaded players guild {0} {1} (GuildModel)", id, guild->Name);
    } else if (_state == GuildState::Creating || _state == GuildState::Joining) {
        // A guild the player has just created is entered like any other: its model arrives first,
        // then the join goes out. ReactTo picks up the shared command that answers it.
        Execute<JoinOpenGuildCommand>(_player, id);
        _log.Debug("OnSharedModel Loaded {0} guild {1} {2} (GuildModel)",
                   _state == GuildState::Creating ? "creating" : "joining", id, guild->Name);
    }
    _log.Debug("Guild info: {2} Member(s), JoinType: {0}, Chat broker: {1}, Join Requests: {3}", guild->JoinType,
               guild->ChatBrokerId, guild->Members.Count(), guild->PendingRequests.Count());
}

// The reaction comes before the announcement, so listeners find the state it has led to. For the
// chat channel of a new guild, for example, GuildCommandExecuted is raised when the state is
// already Normal.
void GuildController::OnSharedCommandExecuted(Guid senderId, const Shared<Model::ISharedCommand>& command) {
    // The mirror of a guild that was left runs commands until the service lets go of it.
    if (_guild) ReactTo(senderId, command);
    // The cached record may no longer match the guild after a command, so the next
    // GetGuildInfoById has to fetch it again.
    _guildInfos.Remove(_guildId);
    Announce(command);
}

// The mirror is read as it stands after the command. `_guild` must be set, which the caller
// checks.
void GuildController::ReactTo(Guid senderId, const Shared<Model::ISharedCommand>& command) {
    if (command.Is<JoinOpenGuildSharedCommand>()) {
        if (senderId == OwnId() && (_state == GuildState::Creating || _state == GuildState::Joining))
            OnOwnJoinApplied();
    } else if (command.Is<SetGuildChatSharedCommand>()) {
        OnChatChannelSet(senderId);
    } else if (command.Is<KickGuildMemberSharedCommand>()) {
        // When somebody else is kicked the player is still listed, and nothing happens here.
        if (!_guild->HasMember(OwnId())) LeaveGuild();
    } else if (command.Is<EditGuildSharedCommand>()) {
        // Tests the join type that the guild now has, not whether this edit changed it, so any
        // edit of an open guild admits those still waiting.
        if (_guild->JoinType == Model::GuildJoinType::Open) AcceptAllJoinRequests();
    }
}

// One command can raise several events. An accepted join request raises GuildCommandExecuted,
// GuildRequestsChanged and GuildMembersChanged, in that order; a change of rank raises the first
// and the last; an edit raises only the first.
void GuildController::Announce(const Shared<Model::ISharedCommand>& command) {
    const bool isAboutRequests = IsOneOf<RequestJoinGuildSharedCommand, CancelRequestJoinGuildSharedCommand,
                                         AcceptJoinRequestSharedCommand, RejectJoinRequestSharedCommand>(command);
    const bool isAboutInvites =
        IsOneOf<InviteToGuildSharedCommand, AddGuildInviteSharedCommand, CancelGuildInvitationCommandSharedCommand,
                RejectGuildInvitationSharedCommand, AddPlayerToInviteOnlyGuildSharedCommand>(command);

    GuildCommandExecuted.Raise(command);
    if (isAboutRequests) GuildRequestsChanged.Raise();
    if (isAboutInvites) GuildInvitesChanged.Raise();
    if (isAboutRequests || isAboutInvites ||
        IsOneOf<KickGuildMemberSharedCommand, SetGuildRankSharedCommand>(command)) {
        GuildMembersChanged.Raise();
    }
}

// That the command has run does not prove that the player got in; the member list decides. The
// state is left as it is, Creating or Joining, until a later report ends the join.
void GuildController::OnOwnJoinApplied() {
    // The unloading that this asks for ends the join.
    if (!_guild->HasMember(OwnId())) return Execute<ForceLeaveGuildCommand>(_guildId, _player);

    // The history of an earlier stay is about to come again.
    if (!CurrentChatBrokerId().IsEmpty()) ClearMessages(CurrentChatBrokerId());
    Execute<SubscribeGuildChatCommand>(_guildId);
}

void GuildController::OnChatChannelSet(Guid senderId) {
    // For a new guild the channel is the last step, whoever set it. The state changes before
    // GuildCreated is raised, so its listeners find the guild at rest.
    if (_state == GuildState::Creating) {
        ChangeState(GuildState::Normal);
        GuildCreated.Raise(_guildId, _guild);
        _log.Info("Guild Created id :{0}", _guildId);
    } else if (senderId == OwnId() && (_state == GuildState::Loading || _state == GuildState::Joining)) {
        // The report of the subscription that created the channel moved nothing, and another member's channel may
        // have been set first.
        Execute<SubscribeGuildChatCommand>(_guildId);
    }
}

/// Every member's client does this when the guild opens; only those with the right send anything.
void GuildController::AcceptAllJoinRequests() {
    if (_guild->PendingRequests.empty()) return;

    // Requests are kept by player id, but accepting one also takes the applicant's inbox id, which
    // only the fetched record has. The accepting therefore happens in the answer, and an applicant
    // without a record there is passed over.
    const auto accept = [this](const List<Shared<PlayerDataInfoDiscovery>>& applicants) {
        for (const auto& applicant : applicants) AcceptJoinRequest(applicant->PlayerId, applicant->InboxId);
    };
    _pipeline->GetDiscoverable<PlayerDataInfoDiscovery>(AsDocumentIds(_guild->PendingRequests.Keys()),
                                                        Bind(this, accept));
}

// The end of the following completes a leave or fails a join; in other states it is only logged.
// In both cases the guild is dropped before the state changes, so that whoever hears of `None`
// finds no guild held.
void GuildController::OnUnsubscribeBroker(Guid id) {
    if (_state == GuildState::Leaving && !_leavingFromId.IsEmpty() && id == _leavingFromId) {
        DropGuild();
        ChangeState(GuildState::None);
        _leavingFromId = {};
    } else if (_state == GuildState::Joining && id == _guildId) {
        DropGuild();
        ChangeState(GuildState::None);
        // Uses the parameter, since DropGuild has already let go of the guild and its id.
        JoinFailed.Raise(id);
    }
    _log.Debug("OnUnsubscribeBroker {0}", id);
}

// Keeps the player's published record in step with the membership. Both ways of leaving forget the
// cached guild and publish an empty id; a successful join publishes the id of the guild held.
void GuildController::OnCommandExecuted(const Shared<Model::ModelCommand>& command) {
    const auto onLeft = [this](Guid id) {
        _guildInfos.Remove(id);
        PublishGuild({});
    };

    if (command.Is<CancelRequestJoinGuildCommand>()) {
        GuildRequestsChanged.Raise();
    } else if (const auto left = command.As<LeaveGuildSuccessfulCommand>()) {
        onLeft(left->GuildId);
    } else if (const auto forced = command.As<ForceLeaveGuildCommand>()) {
        onLeft(forced->GuildId);
    } else if (command.Is<JoinOpenGuildSuccessfulCommand>()) {
        PublishGuild(_guildId);
        // A kick overtook the join: the first leave went nowhere, as the player had no guild to address it to.
        if (_state == GuildState::Leaving) Execute<LeaveGuildCommand>(_player);
    }
}

void GuildController::PublishGuild(Guid id) {
    _playerInfo->UpdatePlayerInfo([id](PlayerDataInfoDiscovery& info) { info.GuildId = id; }, true);
}

}  // namespace Velmora::Guilds
