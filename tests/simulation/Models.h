/*
 * Gathers the model and table headers for the simulation behind one include, and defines the time
 * spans it calculates with. The spans build on one another from the second up, so a change to
 * c_second shifts them all.
 */
#pragma once

// All of a player's models, and the tables that the simulation reads.

#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MissionTables.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"
#include "model/shop/ShopModel.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/EvidenceModel.h"

namespace Testing {

// Game times are counted in milliseconds, so spans can be added to Game.Now() or passed to
// Game.Wait() without conversion.
constexpr int64_t c_second = 1'000;
constexpr int64_t c_minute = 60 * c_second;
constexpr int64_t c_hour = 60 * c_minute;
// One day is 86,400,000. The 64-bit type matters for multiples: 25 days come to 2,160,000,000,
// which no longer fits into a signed 32-bit number.
constexpr int64_t c_day = 24 * c_hour;

}  // namespace Testing
