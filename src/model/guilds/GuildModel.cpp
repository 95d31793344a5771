/*
 * Keeps the rules that work on a guild's own data: who succeeds a leader, what a rank permits and
 * what a discovery record shows. Rights start as content rows, become plain copies in
 * `GetGuildRanksCopy` and come back as an argument of the permission checks, where `RightsOf`
 * matches them to the player's current rank. The checks only answer yes or no; the calling command
 * has to act on the answer.
 */
#include "model/guilds/GuildModel.h"

#include "core/types/Describe.h"
#include "model/content/SocialTables.h"
#include "model/social/Discovery.h"

namespace Velmora::Model::Guilds {

DESCRIBE(GuildRanksCopy) {
    type.FIELDS(Id, Promote, Demote, Kick, Ban, EditGuild, ToggleOpen, Accept, SendInvitationClosed,
                SendInvitationOpen);
}

DESCRIBE(PendingGuildInvite) {
    type.FIELDS(InviteId, InvitorId, Time);
}

DESCRIBE(GuildModel) {
    // `GuildDetails` has no description of its own, so its fields are listed here beside the
    // guild's. A field added there must be added here too.
    type.Base<SharedModel>().FIELDS(CreationTime, LastActivityTime, Name, Description, IdNumber, Level, DonationAmount,
                                    BadgeIconId, BadgeColorId, BadgeStyleId, Purpose, JoinType, LevelRequirement,
                                    Members, BannedMembers, Donations, ChatBrokerId, PendingRequests, PendingInvites);
}

void GuildModel::RemoveMember(Guid id) {
    // Must be read before the removal: afterwards the player has rank `None` and would never count
    // as leader.
    const bool wasLeader = IsLeader(id);
    Members.Remove(id);
    // The last member may leave without a successor; the line below needs at least one entry to
    // point at.
    if (!wasLeader || Members.empty()) return;

    const auto isLower = [](const auto& a, const auto& b) { return a.second < b.second; };
    // `max_element` returns the first of equal maxima. With Officer, CoLeader, CoLeader left in
    // that order, the earlier CoLeader becomes leader and the other keeps its rank.
    std::max_element(Members.begin(), Members.end(), isLower)->second = GuildRank::Leader;
}

void GuildModel::SetRank(Guid id, GuildRank rank) {
    if (GuildRank* current = Members.Find(id)) *current = rank;
}

List<GuildRanksCopy> GuildModel::GetGuildRanksCopy(const IContentManager& content) {
    return content.Table<GuildRanksList>().Select([](const Shared<GuildRanks>& row) {
        return GuildRanksCopy{.Id = row->Id,
                              .Promote = row->Promote,
                              .Demote = row->Demote,
                              .Kick = row->Kick,
                              .Ban = row->Ban,
                              .EditGuild = row->EditGuild,
                              .ToggleOpen = row->ToggleOpen,
                              .Accept = row->Accept,
                              .SendInvitationClosed = row->SendInvitationClosed,
                              .SendInvitationOpen = row->SendInvitationOpen};
    });
}

/// A rank without a row has no rights. An outsider has those of a row called "None".
GuildRanksCopy GuildModel::RightsOf(Guid player, const List<GuildRanksCopy>& ranks) const {
    // The rank's name is the key, so a row's `Id` must match the enumerator's text exactly, such
    // as "CoLeader".
    const std::string rank = ToText(GetRank(player));
    const auto isRow = [&](const GuildRanksCopy& row) { return row.Id == rank; };
    // Two rows for one rank could disagree, so this throws instead of picking one. Duplicates for
    // other ranks go unnoticed here.
    if (ranks.Count(isRow) > 1) throw InvalidOperationException("More than one row of guild rights for rank " + rank);
    return ranks.Find(isRow);
}

bool GuildModel::IsActionAllowed(Guid actor, Guid target, GuildRankAction action,
                                 const List<GuildRanksCopy>& ranks) const {
    // Returns before the table is read, so a leader needs no row for these actions.
    if (IsLeader(actor)) return true;

    const GuildRanksCopy rights = RightsOf(actor, ranks);
    // Strictly greater: an Officer (2) outranks a Member (1), but neither another Officer nor
    // itself. An outsider counts as `None` (0), below any member.
    const bool outranks = GetRank(actor) > GetRank(target);
    switch (action) {
        case GuildRankAction::Promote: return rights.Promote && outranks;
        case GuildRankAction::Demote: return rights.Demote && outranks;
        case GuildRankAction::Kick: return rights.Kick && outranks;
        case GuildRankAction::Ban: return rights.Ban && outranks;
        // From here on the target's rank plays no part, as the rights concern players who are yet
        // to join.
        case GuildRankAction::Accept: return rights.Accept;
        case GuildRankAction::InviteClosed: return rights.SendInvitationClosed;
        case GuildRankAction::InviteOpen: return rights.SendInvitationOpen;
        // Edit actions end here for everyone but the leader; `IsEditActionAllowed` is the check
        // for them.
        default: return false;
    }
}

bool GuildModel::IsEditActionAllowed(Guid actor, GuildRankAction action, const List<GuildRanksCopy>& ranks) const {
    // With no row for the leader's rank, even the leader is refused here.
    const GuildRanksCopy rights = RightsOf(actor, ranks);
    switch (action) {
        case GuildRankAction::EditGuild: return rights.EditGuild;
        case GuildRankAction::ToggleOpen: return rights.ToggleOpen;
        default: return false;
    }
}

GuildRankAction GuildModel::InviteAction() const {
    // Every join type but `Open`, `None` included, takes the right for closed guilds.
    return JoinType == GuildJoinType::Open ? GuildRankAction::InviteOpen : GuildRankAction::InviteClosed;
}

bool GuildModel::Authorize(Guid playerId) const {
    return HasMember(playerId) || JoinType == GuildJoinType::Open;
}

Shared<Discovery::GuildDiscovery> GuildModel::CreateDiscovery(Guid id) const {
    const auto record = New<Discovery::GuildDiscovery>();
    record->GuildId = id;
    record->Name = Name;
    // Derived from the same `Name` as the line above, so the search form and the displayed name
    // agree within one record.
    record->SearchSimplifiedName = Discovery::GuildDiscovery::SimplifyName(Name);
    record->Description = Description;
    record->CreationTime = CreationTime;
    record->LastActivityTime = LastActivityTime;
    record->IdNumber = IdNumber;
    record->Level = Level;
    record->DonationAmount = DonationAmount;
    record->BadgeIconId = BadgeIconId;
    record->BadgeColorId = BadgeColorId;
    record->BadgeStyleId = BadgeStyleId;
    record->Purpose = Purpose;
    record->JoinType = JoinType;
    record->LevelRequirement = LevelRequirement;
    record->MemberCount = Members.Count();
    record->MemberRanks = Members;
    return record;
}

}  // namespace Velmora::Model::Guilds
