/*
 * Lists the columns of the raid and under-fire tables for the Describe functions that their
 * structs declare.
 */
#include "model/content/SocialMissionTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// A goal takes three columns with one suffix: Mission2, GachaBox2 and ItemsGained2 belong to the
// second goal.
DESCRIBE_TABLE(HighValueTargets, Active, Id, TimeMins, CostType, CostAmount, MaxAttempts, BattleScenes, Mission1,
               GachaBox1, ItemsGained1, Mission2, GachaBox2, ItemsGained2, Mission3, GachaBox3, ItemsGained3, Mission4,
               GachaBox4, ItemsGained4);

// NumberofPulls is this struct's own spelling; UnderfireMissions below has NumberOfPulls.
DESCRIBE_TABLE(MissionRequirements, Active, Id, Exclusive, ProportionofRaidRewards, RaidBossGachaBoxReward,
               NumberofPulls);

DESCRIBE_TABLE(UnderfireMissions, Active, Id, Slots, TeamSize, AlignmentRequirement, MinimumRarityRequirement,
               SpecificCharacterRarityRequirement, RewardBox, NumberOfPulls, Time, Weight);

DESCRIBE_TABLE(UnderFireMissionReduction, Active, Id, MissionTimeMins, ReductionPerSupportMissionMins);

}  // namespace Velmora::Model
