#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// The template of a timed mission. Missions store their row, so the columns are part of the save format.
struct TimedMissions : IKepItem {
    int32_t MissionType = 0;  // not read
    int32_t Rarity = 0;       // the weight of this template
    OptionalText Target;
    int32_t CharacterAmount = 0;
    int32_t LowBonus = 0;  // percent of the best team power
    int32_t HighBonus = 0;
    int32_t BonusAlignmentId = 0;
    int32_t AlignmentBonusAmount = 0;
    int32_t BonusClassId = 0;
    int32_t ClassBonusAmount = 0;
    int32_t BonusStatId = 0;  // a StatName
    int32_t BonusStatRequiredAmount = 0;
    int32_t StatBonusAmount = 0;
    OptionalText CharacterBonus;
    bool CharacterRequired = false;
    int32_t RarityMin = 0;
    int32_t RarityMax = 0;
    int32_t CompletionTimeMin = 0;
    OptionalText RewardBox;
    int32_t NumberOfPulls = 0;
    OptionalText LowBonusRewardBox;
    int32_t LowBonusNumberOfPulls = 0;
    OptionalText HighBonusRewardBox;
    int32_t HighBonusNumberOfPulls = 0;
    int32_t EscalationChance = 0;
    int32_t EscalationTimeMins = 0;
    OptionalText EscalationBaseRewardBox;
    int32_t EscalationBaseNumberOfPulls = 0;

    static void Describe(TypeBuilder<TimedMissions>& type);
};
using TimedMissionsList = ContentTable<TimedMissions>;

/// One enemy wave of a daily dungeon; wave 1 also carries the dungeon's cost and reward. Missions store their row.
struct DailyDungeons : IKepItem {
    int32_t DungeonId = 0;
    int32_t Difficulty = 0;
    int32_t WeekDay = 0;
    CurrencyType CostType = CurrencyType::None;
    int32_t Cost = 0;
    int32_t PlayerLevelRequirement = 0;
    int32_t PowerRequirement = 0;  // not read
    OptionalText SceneName;
    int32_t WaveId = 0;
    OptionalText EnemyAlignmentId;  // 0 for a random one
    OptionalText EnemyRarity;
    OptionalText EnemyLevel;
    OptionalText GachaBoxId;
    int32_t NumberOfPulls = 0;
    int32_t RarityOverride1 = 0;  // the weight of override 0, and so on
    int32_t RarityOverride2 = 0;
    int32_t RarityOverride3 = 0;
    int32_t RarityOverride4 = 0;
    int32_t RarityOverride5 = 0;

    List<int32_t> GetEnemyAlignmentId() const { return Integers(EnemyAlignmentId); }
    List<int32_t> GetEnemyRarity() const { return Integers(EnemyRarity); }
    List<int32_t> GetEnemyLevel() const { return Integers(EnemyLevel); }

    static void Describe(TypeBuilder<DailyDungeons>& type);
};
using DailyDungeonsList = ContentTable<DailyDungeons>;

/// The template of a solo clue mission.
struct GrindMissions : IKepItem {
    OptionalText Location;  // empty for any
    int32_t Difficulty = 0;
    int32_t Waves = 0;
    int32_t EnemiesPerWave = 0;
    OptionalText GachaBoxUsed;
    int32_t NumberOfPulls = 0;
    OptionalText AdditionalGuildRewardBox;     // not read
    int32_t AdditionalGuildNumberOfPulls = 0;  // not read
    CurrencyType CostType = CurrencyType::None;
    int32_t CostAmount = 0;

    static void Describe(TypeBuilder<GrindMissions>& type);
};
using GrindMissionsList = ContentTable<GrindMissions>;

/// A chain of solo clue battles at one location.
struct LocationChallenges : IKepItem {
    int32_t Mission_Rarity = 0;  // not read; NOLINT(readability-identifier-naming): a column's name
    int32_t EasyBattles = 0;
    int32_t ModerateBattles = 0;
    int32_t HardBattles = 0;
    OptionalText MilestoneRewards;  // win streaks

    List<int32_t> GetMilestoneRewards() const { return Integers(MilestoneRewards); }

    static void Describe(TypeBuilder<LocationChallenges>& type);
};
using LocationChallengesList = ContentTable<LocationChallenges>;

}  // namespace Velmora::Model
