#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// The game's settings. Only the first row counts: see `GetConfig`.
struct Config : IKepItem {
    OptionalText DefaultPlayerName;
    OptionalText Languages;
    int32_t StartCash = 0;
    int32_t StartGold = 0;  // diamonds
    int32_t StartGachaA = 0;
    int32_t StartGachaB = 0;
    int32_t StartGachaC = 0;
    int32_t StartGachaD = 0;
    int32_t StartGas = 0;  // also the cap
    int32_t StartEvidences = 0;
    OptionalText StartTeam;  // not read
    OptionalText StartTeamRarity;
    OptionalText StartTeamLevel;
    float PLevelHealth = 0;
    float PLevelDefence = 0;
    float PLevelMentalDefence = 0;  // not read
    float PLevelAttack = 0;
    float PLevelMentalPower = 0;  // not read
    float PLevelSpeed = 0;
    float PLevelCritical = 0;
    float PLevelSkill = 0;
    float PLevelMemory = 0;     // not read
    int32_t EasyBattleMin = 0;  // percent, as are the next five
    int32_t EasyBattleMax = 0;
    int32_t MediumBattleMin = 0;
    int32_t MediumBattleMax = 0;
    int32_t HardBattleMin = 0;
    int32_t HardBattleMax = 0;
    int32_t MissionLocations = 0;          // not read
    int32_t SoloLocationDurationMins = 0;  // not read
    int32_t TimedMissionExpirationMin = 0;
    int32_t TimedMissionExpirationNotification = 0;  // seconds
    int32_t TimedMissionCooldown = 0;                // minutes
    int32_t TimedMissionRushBaseCost = 0;
    float TimedMissionRushMinuteCost = 0;  // minutes that one unit of the price buys
    CurrencyType TimedMissionRushCostType = CurrencyType::None;
    int32_t EnergyRefillCostType = 0;    // not read
    int32_t EnergyRefillCostAmount = 0;  // not read
    int32_t MinutesToEnergy = 0;
    int32_t CampaignTeamSizeMax = 0;
    int32_t DayStartOffsetHoursUTC = 0;
    int32_t MinutesToEvidence = 0;
    int32_t MaximumEvidencesTotal = 0;
    int32_t MaximumEvidencesPerLocation = 0;
    OptionalText LeaderboardName;  // not read
    int32_t BonusXPCase = 0;       // not read
    int32_t BonusXPCase2 = 0;      // not read
    int32_t BonusXPCase3 = 0;      // not read
    int32_t BonusXPCase4 = 0;      // not read
    int32_t BonusXPGrind2 = 0;     // not read
    int32_t BonusXPGrind3 = 0;     // not read
    int32_t BonusXPDD2 = 0;        // not read
    int32_t BonusXPDD3 = 0;        // not read
    int32_t BonusXPDD4 = 0;        // not read
    int32_t BonusXPDD5 = 0;        // not read
    float TestDefBase = 0;         // not read
    float TestDef1 = 0;            // every character's DefenceBase
    float TestDef2 = 0;            // every character's DefenceMultiplier
    int32_t GuildMemberCap = 0;
    int32_t GuildNameMin = 0;
    int32_t GuildNameMax = 0;
    int32_t GuildDescMin = 0;
    int32_t GuildDescMax = 0;
    CurrencyType GuildCreationCostType = CurrencyType::None;
    int32_t GuildCreationCost = 0;
    int32_t GuildInviteExpirationSecs = 0;
    int32_t MaxAgeOfConsumedRewards = 0;      // not read
    int32_t SessionTimeoutThresholdSecs = 0;  // not read
    int32_t CombatTurnClockMax = 0;
    int32_t CombatTurnClockTurn = 0;
    OptionalText PlayerCharacters;
    int32_t MaxMemoryLevel = 0;
    OptionalText MemoryMilestoneLevels;
    int32_t GuildCharacterRarityToNotify = 0;
    int32_t MaxGuildMatesPerLocation = 0;
    int32_t PlayerInfoDiscoveryUpdateFrequencySecs = 0;  // not read
    int32_t PlayerInfoDiscoveryMinLastOnlineDeltaSecs = 0;
    int32_t MaxNumberOfConsumedRewardsToKeep = 0;  // 0 keeps all
    int32_t MaxFTUEMissionsInLocation = 0;
    int32_t EscalationsMaxPopNoGuild = 0;
    int32_t EscalationsMinPop = 0;
    int32_t EscalationsMaxPopWithGuild = 0;
    int32_t EscalationChance = 0;  // percent
    int32_t EscalationCumulativeChance = 0;
    int32_t HVTExpiryMinutes = 0;
    OptionalText HVTHealthMultiplier;        // lowest and highest percent
    OptionalText HVTHealthMultiplierSpread;  // percent for each of the three targets
    OptionalText HVTDamageMultiplier;        // lowest and highest percent
    int32_t HVTBattleTimeLimitSecs = 0;
    int32_t HVTBattleTurnLimit = 0;
    int32_t HVTClearDelaySec = 0;
    float FTUEMultiStepTimingSecs = 0;
    int32_t LocationChallengeIntervalInMins = 0;
    CurrencyType LocationChallengeCurrencyType = CurrencyType::None;
    int32_t LocationChallengeContinuePrice = 0;
    int32_t SpeedPercentRange = 0;      // not read
    int64_t TermsUpdatedTimestamp = 0;  // 0 when there is no update
    int32_t MarkedForDeletionGracePeriodDays = 0;
    OptionalText FirstVerdictCharacterId;
    OptionalText ConvictBoxId;
    OptionalText SpareBoxId;
    int32_t NarrativeIdForVerdictIntroductionInSkycar = 0;
    float ContinueStreakOpponentDifficultyFactor = 0;
    int32_t MaxSimultaneousLocationPatrols = 0;
    int32_t DefaultGrindMissionDifficulty = 0;
    int32_t SecondaryAuthenticatorLoginWaitTimeInSeconds = 0;

    List<std::string> GetLanguages() const { return Texts(Languages); }
    List<std::string> GetStartTeam() const { return Texts(StartTeam); }
    List<int32_t> GetStartTeamRarity() const { return Integers(StartTeamRarity); }
    List<int32_t> GetStartTeamLevel() const { return Integers(StartTeamLevel); }
    List<std::string> GetPlayerCharacters() const { return Texts(PlayerCharacters); }
    List<int32_t> GetMemoryMilestoneLevels() const { return Integers(MemoryMilestoneLevels); }
    List<int32_t> GetHVTHealthMultiplier() const { return Integers(HVTHealthMultiplier); }
    List<int32_t> GetHVTHealthMultiplierSpread() const { return Integers(HVTHealthMultiplierSpread); }
    List<int32_t> GetHVTDamageMultiplier() const { return Integers(HVTDamageMultiplier); }

    static void Describe(TypeBuilder<Config>& type);
};
using ConfigList = ContentTable<Config>;

const Config& GetConfig(const IContentManager& content);

}  // namespace Velmora::Model
