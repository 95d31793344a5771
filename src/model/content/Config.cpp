/*
 * Describes the settings row and gives the rest of the model one way to reach it. The macro
 * registers both the row type and its table; GetConfig then takes the table from the content
 * manager and returns its first row, so further rows have no effect on callers.
 */
#include "model/content/Config.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// A new setting needs both a member in the struct and its name here, since the description knows
// only the listed columns. For a list cell such as StartTeamLevel, the name is also what the error
// shows when the cell is absent; an unlisted one would be reported just as "list".
DESCRIBE_TABLE(Config, Active, Id, DefaultPlayerName, Languages, StartCash, StartGold, StartGachaA, StartGachaB,
               StartGachaC, StartGachaD, StartGas, StartEvidences, StartTeam, StartTeamRarity, StartTeamLevel,
               PLevelHealth, PLevelDefence, PLevelMentalDefence, PLevelAttack, PLevelMentalPower, PLevelSpeed,
               PLevelCritical, PLevelSkill, PLevelMemory, EasyBattleMin, EasyBattleMax, MediumBattleMin,
               MediumBattleMax, HardBattleMin, HardBattleMax, MissionLocations, SoloLocationDurationMins,
               TimedMissionExpirationMin, TimedMissionExpirationNotification, TimedMissionCooldown,
               TimedMissionRushBaseCost, TimedMissionRushMinuteCost, TimedMissionRushCostType, EnergyRefillCostType,
               EnergyRefillCostAmount, MinutesToEnergy, CampaignTeamSizeMax, DayStartOffsetHoursUTC, MinutesToEvidence,
               MaximumEvidencesTotal, MaximumEvidencesPerLocation, LeaderboardName, BonusXPCase, BonusXPCase2,
               BonusXPCase3, BonusXPCase4, BonusXPGrind2, BonusXPGrind3, BonusXPDD2, BonusXPDD3, BonusXPDD4, BonusXPDD5,
               TestDefBase, TestDef1, TestDef2, GuildMemberCap, GuildNameMin, GuildNameMax, GuildDescMin, GuildDescMax,
               GuildCreationCostType, GuildCreationCost, GuildInviteExpirationSecs, MaxAgeOfConsumedRewards,
               SessionTimeoutThresholdSecs, CombatTurnClockMax, CombatTurnClockTurn, PlayerCharacters, MaxMemoryLevel,
               MemoryMilestoneLevels, GuildCharacterRarityToNotify, MaxGuildMatesPerLocation,
               PlayerInfoDiscoveryUpdateFrequencySecs, PlayerInfoDiscoveryMinLastOnlineDeltaSecs,
               MaxNumberOfConsumedRewardsToKeep, MaxFTUEMissionsInLocation, EscalationsMaxPopNoGuild, EscalationsMinPop,
               EscalationsMaxPopWithGuild, EscalationChance, EscalationCumulativeChance, HVTExpiryMinutes,
               HVTHealthMultiplier, HVTHealthMultiplierSpread, HVTDamageMultiplier, HVTBattleTimeLimitSecs,
               HVTBattleTurnLimit, HVTClearDelaySec, FTUEMultiStepTimingSecs, LocationChallengeIntervalInMins,
               LocationChallengeCurrencyType, LocationChallengeContinuePrice, SpeedPercentRange, TermsUpdatedTimestamp,
               MarkedForDeletionGracePeriodDays, FirstVerdictCharacterId, ConvictBoxId, SpareBoxId,
               NarrativeIdForVerdictIntroductionInSkycar, ContinueStreakOpponentDifficultyFactor,
               MaxSimultaneousLocationPatrols, DefaultGrindMissionDifficulty,
               SecondaryAuthenticatorLoginWaitTimeInSeconds);

// Needs a loaded table with at least one row: First is At(0), which throws an index error on an
// empty table. The reference does not share ownership of the row, so use it only while the table
// still holds that row.
const Config& GetConfig(const IContentManager& content) {
    return *content.Table<ConfigList>().First();
}

}  // namespace Velmora::Model
