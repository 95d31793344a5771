#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

enum class MapLocationType : int32_t { None, Start, Location, DailyDungeon, Gauntlet, CityEvent, GuildBattle };
ENUM_NAMES(MapLocationType, None, Start, Location, DailyDungeon, Gauntlet, CityEvent, GuildBattle);

/// A place on the city map.
struct MapLocations : IKepItem {
    int32_t LocationAlignment = 0;  // not read
    MapLocationType LocationType = MapLocationType::None;
    bool LockedAtStart = false;
    float PosX = 0;
    float PosY = 0;
    bool SpecialEventLocation = false;  // not read
    bool NotALocation = false;
    OptionalText BattleScenes;
    OptionalText ValidAlignments;  // not read
    int32_t AlignmentEmphasisCombat = 0;
    OptionalText PowerRange;           // lowest and highest
    OptionalText DisplayedDifficulty;  // lowest and highest level
    OptionalText MileStoneReward1GachaBox;
    int32_t Milestone1NumberofPulls = 0;
    OptionalText MileStoneReward2GachaBox;
    int32_t Milestone2NumberofPulls = 0;
    OptionalText MileStoneReward3GachaBox;
    int32_t Milestone3NumberofPulls = 0;
    OptionalText LocationScene;
    int32_t UnlockCaseFile = 0;
    int32_t UnlockCaseMissionCount = 0;

    List<std::string> GetBattleScenes() const { return Texts(BattleScenes); }
    List<int32_t> GetValidAlignments() const { return Integers(ValidAlignments); }
    List<int32_t> GetPowerRange() const { return Integers(PowerRange); }
    List<std::string> GetDisplayedDifficulty() const { return Texts(DisplayedDifficulty); }

    static void Describe(TypeBuilder<MapLocations>& type);
};
using MapLocationsList = ContentTable<MapLocations>;

/// The map's settings. Only the first row counts.
struct MapConfig : IKepItem {
    OptionalText SoloClueTimeSecs;              // not read
    OptionalText SoloClueCoolDownSecs;          // not read
    int32_t SoloClueMinimum = 0;                // not read
    OptionalText SoloClueStartupDelaySecs;      // not read
    int32_t SoloClueMaximumOnOneLocation = 0;   // not read
    int32_t SoloClueCommonChance = 0;           // not read
    int32_t SoloClueUncommonChance = 0;         // not read
    int32_t SoloClueRareChance = 0;             // not read
    int32_t SoloClueBoostUnpicked = 0;          // not read
    int32_t SoloClueMaxRare = 0;                // not read
    OptionalText TimedMissionLeadIn;            // not read
    int32_t TimedMissionsMax = 0;               // not read
    int32_t TimedMissionExpirationMin = 0;      // not read
    int32_t TimedMissionsMaxPreUnlock = 0;      // not read
    OptionalText TimedMissionsLockedLeadIn;     // not read
    int32_t GroupMissionsMaxShownPreGuild = 0;  // not read
    int32_t GroupMissionsMaxActive = 0;         // not read
    int32_t GroupMissionsMaxPlayerHelp = 0;     // not read
    int32_t HVTMaxNonGuildMissions = 0;
    OptionalText HVTCooldownPopulationSec;  // lowest and highest
    int32_t HVTMaxPlayerLimit = 0;
    int32_t HVTMaxWatcherLimit = 0;

    List<int32_t> GetSoloClueTimeSecs() const { return Integers(SoloClueTimeSecs); }
    List<int32_t> GetSoloClueCoolDownSecs() const { return Integers(SoloClueCoolDownSecs); }
    List<int32_t> GetSoloClueStartupDelaySecs() const { return Integers(SoloClueStartupDelaySecs); }
    List<int32_t> GetTimedMissionLeadIn() const { return Integers(TimedMissionLeadIn); }
    List<int32_t> GetTimedMissionsLockedLeadIn() const { return Integers(TimedMissionsLockedLeadIn); }
    List<int32_t> GetHVTCooldownPopulationSec() const { return Integers(HVTCooldownPopulationSec); }

    static void Describe(TypeBuilder<MapConfig>& type);
};
using MapConfigList = ContentTable<MapConfig>;

/// Delivered with the other tables; no rule reads it.
struct MapTileConfig : IKepItem {
    int32_t CoordinateX = 0;
    int32_t CoordinateY = 0;
    int32_t Available = 0;

    static void Describe(TypeBuilder<MapTileConfig>& type);
};
using MapTileConfigList = ContentTable<MapTileConfig>;

/// Delivered with the other tables; no rule reads it.
struct LocationUnlock : IKepItem {
    int32_t AlignmentId = 0;
    OptionalText MapLocationID;

    static void Describe(TypeBuilder<LocationUnlock>& type);
};
using LocationUnlockList = ContentTable<LocationUnlock>;

/// The reward for the evidence that lies in the streets. Only the first row counts.
struct Evidence : IKepItem {
    int32_t EvidenceMaxAtLocation = 0;           // not read
    int32_t EvidenceSpawnBatch = 0;              // not read
    int32_t EvidenceSpawnTimerMins = 0;          // not read
    int32_t EvidenceMaxOnMap = 0;                // not read
    int32_t EvidenceCollectionLimitPerHour = 0;  // not read
    OptionalText RewardBox;
    int32_t NumberofPulls = 0;

    static void Describe(TypeBuilder<Evidence>& type);
};
using EvidenceList = ContentTable<Evidence>;

}  // namespace Velmora::Model
