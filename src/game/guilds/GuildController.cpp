// The states, and the operations that leave a state of rest. What ends the wait is in GuildReports.cpp.
#include "game/guilds/GuildController.h"

#include "engine/scene/Random.h"
#include "model/VelmoraModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InvitationCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora::Guilds {

using namespace Model::Guilds;

namespace {

constexpr int c_idNumberLimit = 9'999;

}  // namespace

// Only stores what it is given; listening and loading start with Init.
GuildController::GuildController(Shared<Model::PlayerModel> player, Shared<Lumo::Sdk::CommandPipeline> pipeline,
                                 Shared<InboxController> inbox, Shared<PlayerInfoController> playerInfo,
                                 Shared<IShell> shell)
    : _player(std::move(player)),
      _pipeline(std::move(pipeline)),
      _inbox(std::move(inbox)),
      _playerInfo(std::move(playerInfo)),
      _shell(std::move(shell)) {}

// Sets the first state from the player's guild id: None is the state of rest from which a join may
// start, while Loading lasts until the guild's model is reported.
void GuildController::Init() {
    if (_player->GuildId.IsEmpty()) {
        _log.Debug("Player not in guild");
        ChangeState(GuildState::None);
    } else {
        _log.Debug("Loading Guild {0}", _player->GuildId);
        ChangeState(GuildState::Loading);
        Execute<LoadGuildCommand>(_player->GuildId);
    }

    _pipeline->OnSharedModel.Add(this, &GuildController::OnSharedModel);
    _pipeline->OnUnsubscribeBroker.Add(this, &GuildController::OnUnsubscribeBroker);
    _pipeline->OnSubscribeBroker.Add(this, &GuildController::OnSubscribeBroker);
    _pipeline->OnSharedMessage.Add(this, &GuildController::OnSharedMessage);
    _pipeline->OnCommandExecuted.Add(this, &GuildController::OnCommandExecuted);
}

void GuildController::CreateNewGuild(const GuildDetails& details) {
    _log.Info("Creating new Guild...");
    if (!RequireNoGuild()) return;

    CancelJoinRequests();
    ChangeState(GuildState::Creating);
    // One the player cannot pay for creates nothing, and the state stays: the creation screen refuses it first.
    const Shared<Model::CashierModel> cashier = _pipeline->Primary().Cast<Model::VelmoraModel>()->Cashier;
    // The number is drawn here and carried by the command, not drawn while the command runs.
    const int idNumber = Engine::Random::Range(0, c_idNumberLimit);
    Execute<CreateGuildCommand>(_player, cashier, details, idNumber);
}

// Chooses the way in by the guild's join type. Invite-only guilds are refused here, as they are
// entered through AcceptGuildInvite, and bans are checked before either of the other ways.
void GuildController::JoinGuild(const GuildDiscovery& guildInfo) {
    using enum Model::GuildJoinType;
    if (!RequireNoGuild()) return;
    if (guildInfo.JoinType == InviteOnly) return _log.Error("Can't join to a invite only guild");
    if (_player->IsBanned(guildInfo.GuildId)) return _log.Error("You are banned from the guild");

    if (guildInfo.JoinType == Open) {
        JoinOpenGuild(guildInfo.GuildId);
    } else if (guildInfo.JoinType == RequestOnly) {
        RequestJoinGuild(guildInfo.GuildId);
    }
}

void GuildController::JoinOpenGuild(Guid id) {
    // Passes only in state None, so a second press during a join does nothing.
    if (!IsFreeToJoin(id)) return;

    CancelJoinRequests();
    _log.Info("Attempting to join open guild {0}", id);
    // The state and the awaited guild are set before the commands go out, so that whatever reports
    // on them finds the join under way.
    BeginJoining(id);
    _shell->JoinedGuild(id);
    Execute<AddPlayerToOpenGuildCommand>(_player, id);
    Execute<LoadGuildCommand>(id);
}

void GuildController::AcceptGuildInvite(Guid guildId, PendingGuildInvite invite) {
    if (!IsFreeToJoin(guildId)) return;
    // The configured lifetime is in seconds and the times are in milliseconds, hence the factor,
    // in 64 bits to leave room for long lifetimes. With 86,400 seconds, an invitation made at
    // 1,000,000 is good up to and including 87,400,000.
    const int64_t lifetime = Model::GetConfig(_pipeline->ContentManager()).GuildInviteExpirationSecs * int64_t{1'000};
    if (_pipeline->Time() > invite.Time + lifetime) return _log.Error("Invitation has expired");

    CancelJoinRequests();
    _log.Info("Attempting to join invite only guild {0}", guildId);
    // Remembered as an open join is, so that a guild that has filled up since, and sends no mirror, ends the join.
    BeginJoining(guildId);
    Execute<AddPlayerToInviteOnlyGuildCommand>(_player, guildId);
    Execute<LoadGuildCommand>(guildId);
}

void GuildController::LeaveGuild() {
    // A second press while the first leave is under way would forget which guild's unsubscription ends it.
    if (!_guild) return;

    _log.Info("Leaving guild {0}", _player->GuildId);
    ChangeState(GuildState::Leaving);
    Execute<LeaveGuildCommand>(_player);
    _shell->LeftGuild(_guildId);
    // The id must be copied, and the shell told, before DropGuild clears it. The copy identifies
    // the guild whose unsubscription ends the leave.
    _leavingFromId = _guildId;
    DropGuild();
}

void GuildController::Send(const Shared<Model::ModelCommand>& command) {
    _pipeline->ExecuteCommand(command);
}

Guid GuildController::OwnId() const {
    return _pipeline->PublicId();
}

// Logs only on failure, so callers can simply return when it gives false.
bool GuildController::RequireGuild() const {
    if (!_guild) _log.Error("Player not in Guild!");
    return static_cast<bool>(_guild);
}

bool GuildController::RequireNoGuild() const {
    if (_guild) _log.Error("Player already in Guild!");
    return !_guild;
}

// Only being in a guild is logged; the other refusals are silent. Asking for state None also
// blocks a join while a guild is being created, joined or left.
bool GuildController::IsFreeToJoin(Guid id) const {
    return RequireNoGuild() && !id.IsEmpty() && id != _player->GuildId && _state == GuildState::None;
}

void GuildController::BeginJoining(Guid id) {
    ChangeState(GuildState::Joining);
    _guildToJoin = id;
}

// Clears the guild and its id together and leaves the state to the caller. From here on the rights
// checks give false and the chat handlers return early.
void GuildController::DropGuild() {
    _guild = nullptr;
    _guildId = {};
}

// Any state but Joining forgets the awaited guild, even when the state itself does not change. The
// new state is stored before the event is raised, so listeners read the new one, and setting the
// same state again raises nothing.
void GuildController::ChangeState(Guilds::GuildState newState) {
    if (newState != GuildState::Joining) _guildToJoin = {};
    if (std::exchange(_state, newState) != newState) GuildStateChanged.Raise(newState, *this);
}

}  // namespace Velmora::Guilds
