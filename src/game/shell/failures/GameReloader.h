#pragma once

#include "engine/routines/Routine.h"

namespace Velmora {

class GameManager;

/// Tears the running game down to an empty scene, and has the controller start it again.
class GameReloader {
public:
    explicit GameReloader(GameManager& game) : _game(game) {}

    // For the next reload only.
    bool ForgetsPlayer = false;
    bool FollowsAccountRestore = false;

    /// The session ends, and the controller's routines stop, inside the call; but nothing is freed before a later
    /// frame, so the pipeline and those routines may call it. It does nothing while a reload is under way.
    void Start();

private:
    Engine::Routine ReloadRoutine();
    void UpdatePreferences();

    GameManager& _game;
    Engine::RoutineHandle _reloading;
};

}  // namespace Velmora
