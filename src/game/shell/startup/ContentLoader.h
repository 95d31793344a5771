#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Velmora {

class GameManager;

/// Fetches a session's content. A routine here ends when all that it asked for has arrived; what cannot be delivered is
/// reported by the pipeline, and leaves the routine waiting for the reload.
class ContentLoader final : public Object {
public:
    explicit ContentLoader(GameManager& game) : _game(game) {}

    Engine::Routine LoadKillswitches();
    Engine::Routine LoadInitialKep();
    /// Does nothing the second time.
    Engine::Routine LoadKepForCreatePlayer();
    Engine::Routine LoadRemainingKep();
    /// Throws when there is no manifest.
    Engine::Routine LoadAssetBundleCollection();

    // Nothing waits for these.
    void LoadSupportDeskKep();
    void LoadShopConfig();

private:
    Engine::Routine LoadTables(List<std::string> paths);

    GameManager& _game;
    int _kepSheetsToLoad = 0;
    bool _createPlayerKepLoaded = false;
};

}  // namespace Velmora
