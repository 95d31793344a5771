#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
}

class GameManager;
class PresenceRefresher;

/// Decides where the player lands after a start, and takes them to a street, a stored battle or the opening.
class SceneFlow final : public Object {
public:
    SceneFlow(GameManager& game, PresenceRefresher& presence) : _game(game), _presence(presence) {}

    /// It begins while the last tables still load. No scene is entered before the game is ready.
    Engine::Routine BeginInitialSceneLoad();
    Engine::Routine LoadOpeningOrFirstStreet();
    Engine::Routine LoadFirstStreet();
    Engine::Routine LoadStreet(Guid hvtMissionToReturnTo,
                               Shared<Model::DailyDungeonMission> dailyDungeonMissionToReturnTo,
                               std::function<bool()> canStartTransition);

private:
    Engine::Routine Land();
    Engine::Routine LandAfterBattle();
    Engine::Routine LandAsDeveloperChose();
    Engine::Routine LoadCombat();
    Engine::Routine ReopenMap(Guid hvtMission, Shared<Model::DailyDungeonMission> dailyDungeonMission);
    void ClearCombat();
    std::function<bool()> ReadyTest() const;

    GameManager& _game;
    PresenceRefresher& _presence;
};

}  // namespace Velmora
