#pragma once

#include "engine/routines/Routine.h"

namespace Velmora {

class ContentLoader;
class GameManager;

/// Creates a new player, or brings a stored one up to date. When it fails, or when it has had to fix the stored data
/// and has begun a reload, it leaves the pipeline inactive.
class PlayerSetup {
public:
    PlayerSetup(GameManager& game, ContentLoader& content) : _game(game), _content(content) {}

    Engine::Routine InitializePrimaryModelAndPlayerInfo();

private:
    /// False when the disk does not answer the read of the player's own record.
    bool TryToQueryOwnInfo();
    void CreatePlayer();
    void PublishNewPlayer();
    void RestorePlayerId();
    Engine::Routine CheckFixes();
    Engine::Routine CoRunFixes();

    GameManager& _game;
    ContentLoader& _content;
};

}  // namespace Velmora
