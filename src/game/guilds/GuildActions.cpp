// The guild controller's operations that check a right and send one command, leaving the state alone.
#include "game/guilds/GuildController.h"
#include "game/guilds/InboxController.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InvitationCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "model/guilds/commands/RankCommands.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora::Guilds {

using namespace Model::Guilds;
using Model::GuildRank;

// Asks a closed guild for admission. A request already pending there ends the call before anything
// is cancelled, so a repeated tap neither withdraws nor resends it.
void GuildController::RequestJoinGuild(Guid id) {
    if (!RequireNoGuild() || id.IsEmpty() || id == _player->GuildId || _player->GuildJoinRequests.Contains(id)) return;

    // Requests to other guilds are withdrawn before the new one is sent.
    CancelJoinRequests();
    _log.Info("Sending request to join closed guild {0}", id);
    Execute<RequestJoinGuildCommand>(_player, id, Guid::NewGuid());
}

// Does not look whether a request is pending; only an empty id and the player's own guild are
// turned away.
void GuildController::CancelJoinRequest(Guid id, bool playerCancelled) {
    if (id.IsEmpty() || id == _player->GuildId) return;

    _log.Info("Canceling request to join closed guild {0}", id);
    Execute<CancelRequestJoinGuildCommand>(_player, id, playerCancelled);
}

// Run before a new request, a join or the creation of a guild. It passes true because these
// withdrawals follow from the player's own choice.
void GuildController::CancelJoinRequests() {
    for (const Guid id : _player->GuildJoinRequests.Keys()) CancelJoinRequest(id, true);
}

void GuildController::ProcessJoinRequestResponses() {
    _inbox->ProcessJoinRequestResponses(*this);
}

// Gives a copy, so the caller holds no pointer into the player's map; empty when nothing was sent
// to that guild.
Optional<Model::PendingGuildJoinRequest> GuildController::GetPendingRequestStatus(Guid guildId) const {
    if (const auto* request = _player->GuildJoinRequests.Find(guildId)) return *request;
    return {};
}

// Asking uses up the change, since the new count is stored at once: going from 2 requests to 3
// gives true on the next call and false on the one after. It compares counts, not guild ids.
bool GuildController::HavePendingRequestsChanged() {
    const int count = _player->GuildJoinRequests.Count();
    return std::exchange(_lastPendingRequestCount, count) != count;
}

void GuildController::RejectGuildInvite(Guid guildId, Guid inboxId) {
    if (guildId.IsEmpty() || inboxId.IsEmpty()) return;

    _log.Info("Rejecting guild invite {0}", guildId);
    Execute<RejectGuildInvitationCommand>(guildId, inboxId);
}

// The common test for rights that may concern another member. It is false without a guild, so a
// caller that gets true may use _guild. An empty target stands for nobody in particular, as in
// CanAccept.
bool GuildController::May(GuildRankAction action, Guid target) const {
    return _guild &&
           _guild->IsActionAllowed(OwnId(), target, action, GuildModel::GetGuildRanksCopy(_pipeline->ContentManager()));
}

// As May, for rights over the guild itself, which have no target.
bool GuildController::MayEdit(GuildRankAction action) const {
    return _guild &&
           _guild->IsEditActionAllowed(OwnId(), action, GuildModel::GetGuildRanksCopy(_pipeline->ContentManager()));
}

// True when the leader would raise a co-leader, which hands over the leadership. It reads _guild
// unchecked, so call it only after May has given true.
bool GuildController::IsHandover(Guid target) const {
    return _guild->IsLeader(OwnId()) && _guild->GetRank(target) == GuildRank::CoLeader;
}

bool GuildController::CanEditDetails() const {
    return MayEdit(GuildRankAction::EditGuild);
}

bool GuildController::CanEditOpenState() const {
    return MayEdit(GuildRankAction::ToggleOpen);
}

bool GuildController::CanEditLocation() const {
    return MayEdit(GuildRankAction::SetLocation);
}

bool GuildController::CanAccept() const {
    return May(GuildRankAction::Accept, {});
}

// The guild is tested here as well as in May, because InviteAction is called on it before May
// runs.
bool GuildController::CanInvite(Guid target) const {
    return _guild && !target.IsEmpty() && May(_guild->InviteAction(), target);
}

bool GuildController::CanKick(Guid target) const {
    return !target.IsEmpty() && May(GuildRankAction::Kick, target);
}

bool GuildController::CanBan(Guid target) const {
    return !target.IsEmpty() && May(GuildRankAction::Ban, target);
}

// Shares the Promote right with CanTransferLeader, and IsHandover divides it so that both are
// never true for one target: for a leader looking at a co-leader this is false and the transfer is
// offered instead.
bool GuildController::CanPromote(Guid target) const {
    return !target.IsEmpty() && May(GuildRankAction::Promote, target) && !IsHandover(target);
}

bool GuildController::CanTransferLeader(Guid target) const {
    return !target.IsEmpty() && May(GuildRankAction::Promote, target) && IsHandover(target);
}

// Besides the right, the target must stand above Member, as there is no step down from there.
bool GuildController::CanDemote(Guid target) const {
    return !target.IsEmpty() && May(GuildRankAction::Demote, target) && _guild->GetRank(target) > GuildRank::Member;
}

void GuildController::EditGuild(const GuildDetails& details) {
    if (!RequireGuild()) return;
    if (!CanEditDetails()) return _log.Error("You are not allowed to edit");
    // Changing the join type needs a right of its own; details that keep the present type pass
    // with the edit right alone. RequireGuild has to come first, since _guild is read here.
    if (details.JoinType != _guild->JoinType && !CanEditOpenState())
        return _log.Error("You are not allowed to edit join type");
    Execute<EditGuildCommand>(_player, details);
}

// CanAccept is false without a guild, so _guild can be used below it.
void GuildController::AcceptJoinRequest(Guid playerId, Guid inboxId) {
    if (!CanAccept()) return _log.Info("You are not allowed to accept");

    _log.Info("Accepting join request of {0} to join closed guild {1}", playerId, _guildId);
    // The command carries the stored request, so nothing is sent when the guild no longer lists
    // one from this player.
    if (const auto* request = _guild->PendingRequests.Find(playerId)) {
        Execute<AcceptJoinRequestCommand>(playerId, _guildId, inboxId, *request);
    }
}

// Rejecting takes the same right as accepting, and likewise sends nothing without a stored
// request.
void GuildController::RejectJoinRequest(Guid playerId, Guid inboxId) {
    if (!CanAccept()) return _log.Info("You are not allowed to reject");

    _log.Info("Rejecting join request of {0} to join closed guild {1}", playerId, _guildId);
    if (const auto* request = _guild->PendingRequests.Find(playerId)) {
        Execute<RejectJoinRequestCommand>(playerId, _guildId, inboxId, *request);
    }
}

void GuildController::InviteToGuild(Guid targetId, Guid targetInboxId) {
    if (!CanInvite(targetId)) return _log.Info("You are not allowed to invite {0}", targetId);
    Execute<InviteToGuildCommand>(_player, targetId, targetInboxId, Guid::NewGuid());
}

void GuildController::CancelGuildInvite(Guid targetId, Guid targetInboxId) {
    if (targetId.IsEmpty() || targetInboxId.IsEmpty()) return;
    // Whoever may invite this player may also cancel the invitation; there is no separate right.
    if (!CanInvite(targetId)) return _log.Info("You are not allowed to cancel invite {0}", targetId);
    Execute<CancelGuildInvitationCommand>(_player, targetId, targetInboxId);
}

// The flag picks which right is checked and also travels with the command: a ban needs only the
// Ban right, a kick only the Kick right.
void GuildController::KickOrBanMember(Guid targetId, Guid targetInboxId, bool permanent) {
    if (permanent && !CanBan(targetId)) return _log.Info("You are not allowed to ban {0}", targetId);
    if (!permanent && !CanKick(targetId)) return _log.Info("You are not allowed to kick {0}", targetId);
    Execute<KickGuildMemberCommand>(_player, targetId, targetInboxId, permanent);
}

void GuildController::Promote(Guid targetId) {
    if (!CanPromote(targetId)) return _log.Info("You are not allowed to promote {0}", targetId);
    Execute<PromoteDemoteGuildRankCommand>(_player, targetId, true);
}

// Sends the same command as Promote. Only the check differs, so that a handover cannot happen
// through an ordinary promotion.
void GuildController::TransferLeader(Guid targetId) {
    if (!CanTransferLeader(targetId)) return _log.Info("You are not allowed to promote {0}", targetId);
    Execute<PromoteDemoteGuildRankCommand>(_player, targetId, true);
}

void GuildController::Demote(Guid targetId) {
    if (!CanDemote(targetId)) return _log.Info("You are not allowed to demote {0}", targetId);
    Execute<PromoteDemoteGuildRankCommand>(_player, targetId, false);
}

}  // namespace Velmora::Guilds
