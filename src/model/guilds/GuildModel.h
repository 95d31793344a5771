#pragma once

#include "model/Sdk.h"
#include "model/guilds/GuildTypes.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model::Discovery {
struct GuildDiscovery;
}

namespace Velmora::Model::Guilds {

enum class GuildRankAction : int32_t {
    Promote,
    Demote,
    Kick,
    Ban,
    EditGuild,
    ToggleOpen,
    Accept,
    InviteClosed,
    InviteOpen,
    SetLocation,
};
ENUM_NAMES(GuildRankAction, Promote, Demote, Kick, Ban, EditGuild, ToggleOpen, Accept, InviteClosed, InviteOpen,
           SetLocation);

/// The rights of the rank that `Id` names. Shared commands carry these, since they cannot read content.
struct GuildRanksCopy {
    OptionalText Id;
    bool Promote = false;
    bool Demote = false;
    bool Kick = false;
    bool Ban = false;
    bool EditGuild = false;
    bool ToggleOpen = false;
    bool Accept = false;
    bool SendInvitationClosed = false;
    bool SendInvitationOpen = false;

    static void Describe(TypeBuilder<GuildRanksCopy>& type);
};

struct PendingGuildInvite {
    Guid InviteId;
    Guid InvitorId;
    int64_t Time = 0;

    static void Describe(TypeBuilder<PendingGuildInvite>& type);
};

/// What the founder chooses and members may edit.
struct GuildDetails {
    OptionalText Name;
    OptionalText Description;
    int32_t BadgeIconId = 0;
    int32_t BadgeColorId = 0;
    int32_t BadgeStyleId = 0;
    GuildPurpose Purpose = GuildPurpose::None;
    GuildJoinType JoinType = GuildJoinType::None;
    /// Shown to applicants; no command checks it.
    int32_t LevelRequirement = 0;

    GuildDetails& Details() { return *this; }
    const GuildDetails& Details() const { return *this; }
};

/// One guild. The service and every mirror run the same commands on it, so nothing here may depend on who asks.
class GuildModel final : public SharedModel, public GuildDetails {
public:
    int64_t CreationTime = 0;
    int64_t LastActivityTime = 0;
    /// Shown as four digits after the name.
    int32_t IdNumber = 0;
    int32_t Level = 0;
    int32_t DonationAmount = 0;
    /// In the order of joining, which decides between equal successors of the leader.
    OrderedMap<Guid, GuildRank> Members;
    List<Guid> BannedMembers;
    OrderedMap<Guid, int32_t> Donations;
    /// Empty until the first member has subscribed to the chat.
    Guid ChatBrokerId;
    /// Both by player.
    OrderedMap<Guid, PendingGuildJoinRequest> PendingRequests;
    OrderedMap<Guid, PendingGuildInvite> PendingInvites;

    bool HasMember(Guid id) const { return Members.Contains(id); }
    bool IsLeader(Guid id) const { return GetRank(id) == GuildRank::Leader; }
    bool IsBanned(Guid id) const { return BannedMembers.Contains(id); }
    bool HasRoomFor(Guid id, int32_t maxMembers) const { return HasMember(id) || Members.Count() < maxMembers; }
    GuildRank GetRank(Guid id) const { return Members.ValueOr(id, GuildRank::None); }

    /// A member keeps its rank.
    void AddMember(Guid id, GuildRank rank) { Members.TryAdd(id, rank); }
    /// The first of the highest rank succeeds a leader.
    void RemoveMember(Guid id);
    /// Does nothing for an outsider.
    void SetRank(Guid id, GuildRank rank);

    /// An older request of that player stays.
    void AddJoinRequest(Guid playerId, PendingGuildJoinRequest request) { PendingRequests.TryAdd(playerId, request); }
    bool RemoveJoinRequest(Guid playerId) { return PendingRequests.Remove(playerId); }

    static List<GuildRanksCopy> GetGuildRanksCopy(const IContentManager& content);
    /// The leader may do anything; others what their rank allows, and to members only if they outrank them.
    bool IsActionAllowed(Guid actor, Guid target, GuildRankAction action, const List<GuildRanksCopy>& ranks) const;
    /// For `EditGuild` and `ToggleOpen`, where even the leader is judged by its rank's rights.
    bool IsEditActionAllowed(Guid actor, GuildRankAction action, const List<GuildRanksCopy>& ranks) const;
    /// The right that sending or withdrawing an invitation takes.
    GuildRankAction InviteAction() const;

    bool Authorize(Guid playerId) const override;
    Shared<Discovery::GuildDiscovery> CreateDiscovery(Guid id) const;

    static void Describe(TypeBuilder<GuildModel>& type);

private:
    GuildRanksCopy RightsOf(Guid player, const List<GuildRanksCopy>& ranks) const;
};

}  // namespace Velmora::Model::Guilds
