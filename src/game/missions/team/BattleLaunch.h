#pragma once

#include "engine/routines/Routine.h"

namespace Velmora::BattleLaunch {

/// Closes what a battle replaces, and shows the loading screen.
void CoverScreen();
/// Fetches the arena's bundles, with the download popup, unless they are all there.
Engine::Routine DownloadArena(std::string arena);
/// Fetches the arena if need be, and puts it and the battle's logic in place of the loaded scenes. The director then
/// waits for the team screen to close.
Engine::Routine LoadArena(std::string arena);
/// `LoadArena` for a mission's battle, whose launch reports the battery level once both scenes are there.
Engine::Routine LoadCombatScene(std::string arena);
/// For a battle that the service has refused: back to the map.
void Abandon();

}  // namespace Velmora::BattleLaunch
