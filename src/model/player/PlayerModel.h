#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A request to join a guild that has had no answer yet.
struct PendingGuildJoinRequest {
    Guid RequestId;
    int64_t Time = 0;

    static void Describe(TypeBuilder<PendingGuildJoinRequest>& type);
};

/// Who the player is: name, level, guild and standing with the terms. A time of 0 means never.
class PlayerModel : public Model, public IAnalyzable {
public:
    OptionalText Name;
    /// Five characters that tell players of one name apart.
    OptionalText Identifier;
    int32_t Level = 0;
    int32_t CurrentLevelXP = 0;
    bool IsNameSetted = false;
    /// Levels gained that the screens have not shown yet.
    int32_t PendingLevels = 0;
    OptionalText PlayerCharacterId;
    /// The reward entry of the last level-up, or 0.
    int64_t PendingLevelupGachaBoxId = 0;
    Guid InboxId;
    Guid GuildId;
    /// By guild.
    OrderedMap<Guid, PendingGuildJoinRequest> GuildJoinRequests;
    OrderedMap<Guid, int64_t> MutedPlayers;
    List<Guid> BannedFromGuilds;
    int64_t LastChatMessageTimestamp = 0;
    int64_t TermsAcceptedTimestamp = 0;
    int64_t TermsLaterTimestamp = 0;
    /// When the grace period before the account's deletion ends.
    int64_t MarkedForDeletion = 0;

    /// With the experience added and the levels gained.
    Event<int32_t, int32_t> OnXPChanged;

    void Init(const ModelCommandContext& context);
    void CreateIdentifier(int32_t seed);

    /// "Name#Identifier" as it was when first asked for, unless `clearCache` is set.
    std::string GetFullName(bool clearCache = false) const;
    bool IsMuted(Guid playerId) const { return MutedPlayers.Contains(playerId); }
    bool IsBanned(Guid guildId) const { return BannedFromGuilds.Contains(guildId); }

    /// Grants the rewards of every level gained, and returns their number. On the last level experience only piles up.
    int32_t AddXp(int32_t amount, ModelCommandContext& context, CashierModel& cashier);
    void ResetPendingLevels();

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<PlayerModel>& type);

private:
    void LevelUp(ModelCommandContext& context, CashierModel& cashier);

    mutable std::string _cachedDisplayName;
};

}  // namespace Velmora::Model
