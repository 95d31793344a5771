/*
 * Defines the Describe functions that the mission structs declare, by naming the columns of each
 * table. Active and Id come from the shared base IKepItem and the other names are the struct's own
 * members, so a member added to a struct belongs in its list here too.
 */
#include "model/content/MissionTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// Missions store this row, so a change to these names reaches saved games as well as content.
DESCRIBE_TABLE(TimedMissions, Active, Id, MissionType, Rarity, Target, CharacterAmount, LowBonus, HighBonus,
               BonusAlignmentId, AlignmentBonusAmount, BonusClassId, ClassBonusAmount, BonusStatId,
               BonusStatRequiredAmount, StatBonusAmount, CharacterBonus, CharacterRequired, RarityMin, RarityMax,
               CompletionTimeMin, RewardBox, NumberOfPulls, LowBonusRewardBox, LowBonusNumberOfPulls,
               HighBonusRewardBox, HighBonusNumberOfPulls, EscalationChance, EscalationTimeMins,
               EscalationBaseRewardBox, EscalationBaseNumberOfPulls);

// The RarityOverride suffix is one above the override that it weighs: RarityOverride3 holds the
// weight of override 2.
DESCRIBE_TABLE(DailyDungeons, Active, Id, DungeonId, Difficulty, WeekDay, CostType, Cost, PlayerLevelRequirement,
               PowerRequirement, SceneName, WaveId, EnemyAlignmentId, EnemyRarity, EnemyLevel, GachaBoxId,
               NumberOfPulls, RarityOverride1, RarityOverride2, RarityOverride3, RarityOverride4, RarityOverride5);

DESCRIBE_TABLE(GrindMissions, Active, Id, Location, Difficulty, Waves, EnemiesPerWave, GachaBoxUsed, NumberOfPulls,
               AdditionalGuildRewardBox, AdditionalGuildNumberOfPulls, CostType, CostAmount);

DESCRIBE_TABLE(LocationChallenges, Active, Id, Mission_Rarity, EasyBattles, ModerateBattles, HardBattles,
               MilestoneRewards);

}  // namespace Velmora::Model
