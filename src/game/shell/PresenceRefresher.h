#pragma once

#include "core/Core.h"

namespace Velmora {

class GameManager;

/// Keeps the player's public record up to date: when they were last seen, how long they have played, and their level.
class PresenceRefresher final : public Object {
public:
    explicit PresenceRefresher(GameManager& game) : _game(game) {}

    /// Once the player exists.
    void WatchLevel();
    /// Once the player has landed.
    void Start() { _isRunning = true; }
    void Update();

private:
    void OnXpChanged(int32_t xp, int32_t levelsGained);

    GameManager& _game;
    bool _isRunning = false;
    int64_t _lastOnlineUpdate = 0;
};

}  // namespace Velmora
