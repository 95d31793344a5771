#pragma once

#include "model/guilds/GuildModel.h"

namespace Velmora::Model::Guilds {

/// Where guilds reach a player, who may be offline. Anybody writes to it; only its owner may hold it.
class InboxModel final : public SharedModel {
public:
    /// A guild's answer to a join request.
    struct GuildResponse {
        int64_t Time = 0;
        Guid GuildId;
        PendingGuildJoinRequest Request;
        bool Accepted = false;
        /// The owner's client has acted on it.
        bool Processed = false;

        static void Describe(TypeBuilder<GuildResponse>& type);
    };

    struct KickNotification {
        int64_t Time = 0;
        Guid GuildId;

        static void Describe(TypeBuilder<KickNotification>& type);
    };

    struct BanNotification {
        int64_t Time = 0;
        Guid GuildId;

        static void Describe(TypeBuilder<BanNotification>& type);
    };

    struct GuildKick {
        Guid GuildId;
        /// A ban.
        bool Permanent = false;

        static void Describe(TypeBuilder<GuildKick>& type);
    };

    Guid OwnerId;
    /// Oldest first, and never removed.
    List<GuildResponse> GuildResponses;
    /// By guild.
    OrderedMap<Guid, PendingGuildInvite> GuildInvitations;
    /// Both until the owner dismisses them.
    List<KickNotification> GuildKickNotifications;
    List<BanNotification> GuildBanNotifications;
    /// Until the owner's player model has taken them over.
    List<GuildKick> GuildKicks;

    bool Authorize(Guid playerId) const override { return playerId == OwnerId; }

    static void Describe(TypeBuilder<InboxModel>& type);
};

}  // namespace Velmora::Model::Guilds
