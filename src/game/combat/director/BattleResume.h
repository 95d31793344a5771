#pragma once

#include "engine/routines/Routine.h"

namespace Velmora::Combat {

struct BattleCrew;

/// Rebuilds a stored battle behind the loading screen, and goes on where it stopped. The model replays its script in
/// portions, and the screen catches up with each, as it takes skills and figures from the model's units of that time.
Engine::Routine ResumeBattle(BattleCrew& crew);

}  // namespace Velmora::Combat
