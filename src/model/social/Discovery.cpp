/*
 * Ties the discovery records to their databases, lists the fields that describe each record, and
 * holds the little logic they need: the simplified guild name, and equality with a matching hash
 * for roster characters.
 */
#include "model/social/Discovery.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Velmora::Model::Discovery {

// Guilds, both kinds of mission and leaderboards share one database, while roster characters and
// player profiles have one each.
const DiscoveryDatabaseAttribute GuildDiscovery::Database("SharedModelDiscovery");
const DiscoveryDatabaseAttribute HVTMissionDiscovery::Database("SharedModelDiscovery");
const DiscoveryDatabaseAttribute UnderfireMissionDiscovery::Database("SharedModelDiscovery");
const DiscoveryDatabaseAttribute LeaderboardDiscovery::Database("SharedModelDiscovery");
const DiscoveryDatabaseAttribute PlayerCharacterDiscovery::Database("WorldDiscovery");
const DiscoveryDatabaseAttribute PlayerDataInfoDiscovery::Database("PlayerDiscovery");

DESCRIBE(GuildDiscovery) {
    type.Base<IDiscoverable>().FIELDS(
        Name, SearchSimplifiedName, Description, CreationTime, LastActivityTime, IdNumber, Level, DonationAmount,
        BadgeIconId, BadgeColorId, BadgeStyleId, Purpose, JoinType, LevelRequirement, MemberCount, MemberRanks, GuildId,
        StatsWon, StatsLost, StatsWeeklyBattles, StatsWeeklyFunding, StatsWeeklyChallenge, StatsPreviousChallenge);
}

// Lower-cases first, then drops what is neither letter nor digit, so "Night-Owls 7" becomes
// "nightowls7". The filter sees 32-bit characters rather than bytes, so a letter encoded in
// several bytes is tested as one. Different names can give the same result, and a name of
// punctuation alone gives an empty one.
std::string GuildDiscovery::SimplifyName(std::string_view name) {
    std::u32string characters = Strings::ToCharacters(Strings::ToLower(name));
    std::erase_if(characters, std::not_fn(Strings::IsLetterOrDigit));
    return Strings::FromCharacters(characters);
}

DESCRIBE(HVTMissionDiscovery) {
    type.Base<IDiscoverable>().FIELDS(ModelId, Creator, CreatorGuild, CreatorGuildSpacesLeft, CreationTime, StartTime,
                                      Duration, Participants, ParticipantsMax, Watchers, WatchersMax, BucketId);
}

DESCRIBE(UnderfireMissionDiscovery) {
    type.Base<IDiscoverable>().FIELDS(ModelId, CreatorPlayerId, Participants, ParticipantsMax, StartTime, Duration,
                                      Watchers, WatchersMax, SupportCalled, BucketId);
}

DESCRIBE(LeaderboardDiscovery) {
    type.Base<IDiscoverable>().FIELDS(LeaderboardName, LeaderboardId);
}

DESCRIBE(PlayerCharacterDiscovery) {
    type.Base<IDiscoverable>().FIELDS(CharacterId, Level, Rarity, RefId, PlayerId);
}

// A rise from level 10 to 11 makes a record unequal to its earlier self, while a change of rarity
// alone does not. Two copies of one character at the same level are equal too, although GetId
// tells them apart by RefId, so equality is no test of identity.
bool PlayerCharacterDiscovery::operator==(const PlayerCharacterDiscovery& other) const {
    return CharacterId == other.CharacterId && Level == other.Level && PlayerId == other.PlayerId;
}

// Uses the same three fields as operator==, since equal records must have equal hashes; a field
// added here alone would break hashed lookups. With a character hash of 2, level 5 and a player
// hash of 7 the result is (2 * 31 + 5) * 31 + 7 = 2084. Larger values simply wrap around.
size_t PlayerCharacterDiscovery::GetHashCode() const {
    return (std::hash<OptionalText>()(CharacterId) * 31 + Level) * 31 + PlayerId.Hash();
}

DESCRIBE(PlayerStatisticsDiscovery) {
    type.Base<IDiscoverable>().FIELDS(Kills);
}

DESCRIBE(PlayerDataInfoDiscovery) {
    type.Base<IDiscoverable>().FIELDS(
        PlayerId, GuildId, InboxId, PlayerName, PlayerIdentifier, PlayerLevel, PlayerCharacters, PlayerCharacterRefIds,
        PlayerTeamCharacterRefIds, LeaderCharacterId, LeaderCharacterLevel, LeaderCharacterRarity, LastLocationId,
        LastLocationEnterTime, LastOnlineTime, PlayerStatisticsId, BucketId, GuildDonations, Cell, CellAbbrev, CellID,
        CellMembership, VIPLevel, PlayerTitle, Morality, CellTitle, SCaseFiles, SEnemiesKilled, SFightsWon,
        SBountyCollected, SAreasInvestigated, SHighValueTargetsWon, SHighValueTargetsAided, SUnderFireMissionsWon,
        SUnderFireMissionsAided, SMemoriesCollect, STimeSpentGame, STimeSpentBattle, STimeSpentChat, SSuspectVerdicts,
        SSuspectSaves, SModelNo, SGender, SPhysical, SMental, SThreeRandomNumbers, SOrtandDate);
}

}  // namespace Velmora::Model::Discovery
