#pragma once

#include "engine/routines/Routine.h"

namespace Velmora {

class GameManager;

/// Merges the current tables into a stored player's unfinished tutorial.
Engine::Routine FetchTutorial(GameManager& game);

/// Takes an unfinished tutorial back to its last checkpoint, and hands its state to the tutorial manager.
Engine::Routine SetFtueSteps(GameManager& game);

}  // namespace Velmora
