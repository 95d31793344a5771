#pragma once

#include "engine/routines/Routine.h"

namespace Velmora {

class GameManager;
class LoadingProgress;

/// Fetches the bundles that the first minutes need, then the picture tables.
Engine::Routine LoadInitialAssets(GameManager& game, LoadingProgress& progress);

/// Fetches every other bundle, unseen. If it fails, they come when they are needed.
Engine::Routine DownloadAdditionalAssets(GameManager& game);

}  // namespace Velmora
