/*
 * Lists, for each of the three tutorial row types, the columns that make up its description. The
 * lists follow the fields in declaration order, after `Active` and `Id`, which the structs do not
 * declare themselves.
 */
#include "model/content/TutorialTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(FTUE, Active, Id, FTUEControl, CharacterId, Target, SceneName, Context, SpecialCondition, PreRunner,
               PostRunner, TextDeliveryType, AnchorHorizontal, OffsetHorizontal, AnchorVertical, OffsetVertical,
               ScrimOpacity, DelayIntroMS, DelayInteractionMS, DelayOutroMS, ScriptID, NarrativeID, IsCheckpoint,
               ShouldPreventRollback, ShouldEnableSyntheticDifficulty, Reward);

// Columns marked as not read in the struct, such as `WaveId`, are listed too.
DESCRIBE_TABLE(FTUEBattles, Active, Id, nodeLocation, MissionGiverID, ArenaLocation, CostType, CostAmount, WaveId,
               MomentIDPre, FTUEIDPre, MomentIDPost, FTUEIdPost, EvidenceID, EnemyID, EnemyRarity, EnemyLevel,
               RewardBoxID, DummyRewardBoxId, NumberOfPulls);

DESCRIBE_TABLE(FTUEStepDetails, Active, Id, TextEntry1, TextEntry2, TextEntry3, Image1, Image2, Image3, IsSingleStep);

}  // namespace Velmora::Model
