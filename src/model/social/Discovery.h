#pragma once

#include "core/Core.h"
#include "model/guilds/GuildTypes.h"
#include "service/models/Discovery.h"

// The documents that the service keeps beside the models, so that players, guilds, missions and leaderboards can be
// found without loading any.

namespace Velmora::Model::Discovery {

using Lumo::Sdk::DiscoveryDatabaseAttribute;
using Lumo::Sdk::IDiscoverable;

/// The `BucketId` of every record that has one.
inline constexpr const char* DefaultBucket = "String_Kep_Bucket";

struct GuildDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    OptionalText Name;
    OptionalText SearchSimplifiedName;
    OptionalText Description;
    int64_t CreationTime = 0;
    int64_t LastActivityTime = 0;
    int32_t IdNumber = 0;
    int32_t Level = 0;
    int32_t DonationAmount = 0;
    int32_t BadgeIconId = 0;
    int32_t BadgeColorId = 0;
    int32_t BadgeStyleId = 0;
    GuildPurpose Purpose = GuildPurpose::None;
    GuildJoinType JoinType = GuildJoinType::None;
    int32_t LevelRequirement = 0;
    int32_t MemberCount = 0;
    OrderedMap<Guid, GuildRank> MemberRanks;
    Guid GuildId;
    // The client fills none of the statistics.
    int32_t StatsWon = 0;
    int32_t StatsLost = 0;
    int32_t StatsWeeklyBattles = 0;
    int32_t StatsWeeklyFunding = 0;
    int32_t StatsWeeklyChallenge = 0;
    int32_t StatsPreviousChallenge = 0;

    /// What names are searched by: only the letters and digits, in lower case.
    static std::string SimplifyName(std::string_view name);

    static void Describe(TypeBuilder<GuildDiscovery>& type);
};

struct HVTMissionDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    Guid ModelId;
    Guid Creator;
    Guid CreatorGuild;
    int32_t CreatorGuildSpacesLeft = 0;
    int64_t CreationTime = 0;
    int64_t StartTime = 0;
    int64_t Duration = 0;
    int32_t Participants = 0;
    int32_t ParticipantsMax = 0;
    int32_t Watchers = 0;
    int32_t WatchersMax = 0;
    OptionalText BucketId;

    static void Describe(TypeBuilder<HVTMissionDiscovery>& type);
};

struct UnderfireMissionDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    Guid ModelId;
    Guid CreatorPlayerId;
    int32_t Participants = 0;
    int32_t ParticipantsMax = 0;
    int64_t StartTime = 0;
    int64_t Duration = 0;
    int32_t Watchers = 0;
    int32_t WatchersMax = 0;
    bool SupportCalled = false;
    OptionalText BucketId;

    static void Describe(TypeBuilder<UnderfireMissionDiscovery>& type);
};

struct LeaderboardDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    OptionalText LeaderboardName;
    Guid LeaderboardId;

    static void Describe(TypeBuilder<LeaderboardDiscovery>& type);
};

/// One character of a player's roster.
struct PlayerCharacterDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    OptionalText CharacterId;
    int32_t Level = 0;
    int32_t Rarity = 0;
    int64_t RefId = 0;
    Guid PlayerId;

    /// The record's id in its store.
    static std::string GetId(std::string_view playerId, int64_t refId) { return Format("{0}_{1}", playerId, refId); }
    std::string GetId() const { return GetId(PlayerId.ToString(), RefId); }

    /// Equal records need not be saved again. Rarity and reference id do not count.
    bool operator==(const PlayerCharacterDiscovery& other) const;
    size_t GetHashCode() const;

    static void Describe(TypeBuilder<PlayerCharacterDiscovery>& type);
};

struct PlayerStatisticsDiscovery : IDiscoverable {
    int32_t Kills = 0;

    static void Describe(TypeBuilder<PlayerStatisticsDiscovery>& type);
};

/// A player's public profile. The members that begin with S are the statistics and flavour texts of its page.
struct PlayerDataInfoDiscovery : IDiscoverable {
    static const DiscoveryDatabaseAttribute Database;

    Guid PlayerId;
    Guid GuildId;
    Guid InboxId;
    OptionalText PlayerName;
    OptionalText PlayerIdentifier;
    int32_t PlayerLevel = 0;
    Optional<List<std::string>> PlayerCharacters;
    Optional<List<int64_t>> PlayerCharacterRefIds;
    Optional<List<int64_t>> PlayerTeamCharacterRefIds;
    OptionalText LeaderCharacterId;
    int32_t LeaderCharacterLevel = 0;
    int32_t LeaderCharacterRarity = 0;
    OptionalText LastLocationId;
    int64_t LastLocationEnterTime = 0;
    int64_t LastOnlineTime = 0;
    Guid PlayerStatisticsId;
    OptionalText BucketId;
    int32_t GuildDonations = 0;
    OptionalText Cell;
    OptionalText CellAbbrev;
    int32_t CellID = 0;
    int32_t CellMembership = 0;
    int32_t VIPLevel = 0;
    OptionalText PlayerTitle;
    OptionalText Morality;
    OptionalText CellTitle;
    int32_t SCaseFiles = 0;
    int32_t SEnemiesKilled = 0;
    int32_t SFightsWon = 0;
    int32_t SBountyCollected = 0;
    int32_t SAreasInvestigated = 0;
    int32_t SHighValueTargetsWon = 0;
    int32_t SHighValueTargetsAided = 0;
    int32_t SUnderFireMissionsWon = 0;
    int32_t SUnderFireMissionsAided = 0;
    int32_t SMemoriesCollect = 0;
    int64_t STimeSpentGame = 0;
    int64_t STimeSpentBattle = 0;
    int64_t STimeSpentChat = 0;
    int32_t SSuspectVerdicts = 0;
    int32_t SSuspectSaves = 0;
    OptionalText SModelNo;
    OptionalText SGender;
    OptionalText SPhysical;
    OptionalText SMental;
    OptionalText SThreeRandomNumbers;
    /// The last two digits of the year in which the record was made.
    OptionalText SOrtandDate;

    static void Describe(TypeBuilder<PlayerDataInfoDiscovery>& type);
};

}  // namespace Velmora::Model::Discovery
