/*
 * Names the columns of the story routes and of their battle waves for the Describe functions that
 * the two structs declare.
 */
#include "model/content/StoryTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// The list columns, such as TargetIds and IntelAmount, are described as raw text; the struct's
// getters split them.
DESCRIBE_TABLE(StoryMissions, Active, Id, CaseFile, Description, TargetIds, DisplayedTargetIds, SuspectConclusion,
               TargetLocationID, MissionGiverid, TargetsShownAtStart, IntelAmount, BaseLineAmount, DecisionTrigger,
               Route, LocationUnlockID, AdditionalMinSoloClues, AdditionalTimedMissions, AddToCasefileIntelGain,
               AddToCasefilePostBattle, EndingNarrativeID);

// The Diff suffix is one above the difficulty: difficulty 2 uses CostDiff3, EnemyRarityDiff3,
// EnemyLevelDiff3 and RewardBoxDiff3. Only difficulty 0 has Synthetic columns, so that group is
// longer than the others.
DESCRIBE_TABLE(StoryBattles, Active, Id, CaseFile, Description, Route, MissionId, NarrativeBriefID, WaveId, TargetID,
               EnemyId, MomentIDPre, MomentIDPost, NarrativeIDPre, NarrativeIDPost, EvidenceId, CostType, CostDiff1,
               CostDiff2, CostDiff3, CostDiff4, EnemyRarityDiff1, SyntheticEnemyRarityDiff1, EnemyLevelDiff1,
               SyntheticEnemyLevelDiff1, EnemyRarityDiff2, EnemyLevelDiff2, EnemyRarityDiff3, EnemyLevelDiff3,
               EnemyRarityDiff4, EnemyLevelDiff4, NumberofPulls, RewardBoxDiff1, NumberofPullsDiff1, RewardBoxDiff2,
               NumberofPullsDiff2, RewardBoxDiff3, NumberofPullsDiff3, RewardBoxDiff4, NumberofPullsDiff4, BattleScene);

}  // namespace Velmora::Model
