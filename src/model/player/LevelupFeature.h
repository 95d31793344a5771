#pragma once

#include <cstdint>

#include "core/types/Enums.h"

namespace Velmora::Model {

/// What a player level can unlock. Which level does is up to the content.
enum class LevelupFeature : int32_t {
    None,
    DailyMissions,
    TimedMissions,
    Memories,
    Guilds,
    EscalationsHighValueTarget,
    EscalationsUnderFire,
    Evolution,
    CityEvent,
    LeaderSkills,
    Gauntlet,
    PvP,
    CharacterTeams,
    DailyDungeon1,
    DailyDungeon2,
    DailyDungeon3,
    DailyDungeon4,
    DailyDungeon5,
    BattleSpeed,
};
ENUM_NAMES(LevelupFeature, None, DailyMissions, TimedMissions, Memories, Guilds, EscalationsHighValueTarget,
           EscalationsUnderFire, Evolution, CityEvent, LeaderSkills, Gauntlet, PvP, CharacterTeams, DailyDungeon1,
           DailyDungeon2, DailyDungeon3, DailyDungeon4, DailyDungeon5, BattleSpeed);

}  // namespace Velmora::Model
