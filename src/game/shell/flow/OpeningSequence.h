#pragma once

#include "engine/routines/Routine.h"

namespace Velmora {

class GameManager;

/// A new player's first minutes: the story's opening over a view of the city, then the choice of a character.
Engine::Routine LoadOpeningSequenceScene(GameManager& game);

}  // namespace Velmora
