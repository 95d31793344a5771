/*
 * Describes the rows for the city map, its settings, tiles, unlocks and street evidence, and
 * registers a table for each.
 */
#include "model/content/MapTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// BattleScenes, ValidAlignments, PowerRange and DisplayedDifficulty are list cells: their getters
// throw when the cell is absent. An empty PowerRange gives the single element 0 instead of two
// bounds, so check the count before reading the second.
DESCRIBE_TABLE(MapLocations, Active, Id, LocationAlignment, LocationType, LockedAtStart, PosX, PosY,
               SpecialEventLocation, NotALocation, BattleScenes, ValidAlignments, AlignmentEmphasisCombat, PowerRange,
               DisplayedDifficulty, MileStoneReward1GachaBox, Milestone1NumberofPulls, MileStoneReward2GachaBox,
               Milestone2NumberofPulls, MileStoneReward3GachaBox, Milestone3NumberofPulls, LocationScene,
               UnlockCaseFile, UnlockCaseMissionCount);

// HVTCooldownPopulationSec holds both bounds in one cell: "600,900" is read as 600 and 900.
DESCRIBE_TABLE(MapConfig, Active, Id, SoloClueTimeSecs, SoloClueCoolDownSecs, SoloClueMinimum, SoloClueStartupDelaySecs,
               SoloClueMaximumOnOneLocation, SoloClueCommonChance, SoloClueUncommonChance, SoloClueRareChance,
               SoloClueBoostUnpicked, SoloClueMaxRare, TimedMissionLeadIn, TimedMissionsMax, TimedMissionExpirationMin,
               TimedMissionsMaxPreUnlock, TimedMissionsLockedLeadIn, GroupMissionsMaxShownPreGuild,
               GroupMissionsMaxActive, GroupMissionsMaxPlayerHelp, HVTMaxNonGuildMissions, HVTCooldownPopulationSec,
               HVTMaxPlayerLimit, HVTMaxWatcherLimit);

DESCRIBE_TABLE(MapTileConfig, Active, Id, CoordinateX, CoordinateY, Available);

DESCRIBE_TABLE(LocationUnlock, Active, Id, AlignmentId, MapLocationID);

// RewardBox names the box, and NumberofPulls goes with it.
DESCRIBE_TABLE(Evidence, Active, Id, EvidenceMaxAtLocation, EvidenceSpawnBatch, EvidenceSpawnTimerMins,
               EvidenceMaxOnMap, EvidenceCollectionLimitPerHour, RewardBox, NumberofPulls);

}  // namespace Velmora::Model
