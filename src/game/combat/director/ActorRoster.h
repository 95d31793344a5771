#pragma once

#include "game/combat/director/BattleStage.h"
#include "model/combat/TurnAction.h"

namespace Velmora::Combat {

class Formation;
class Targeting;
class UnitFeedback;

/// Brings teams and units onto the stage and takes them off it, and keeps each one's overlay and figure in step with
/// its stat block.
class ActorRoster {
public:
    ActorRoster(BattleStage& stage, Formation& formation, UnitFeedback& feedback, Targeting& targeting);

    void DefineTeam(bool isPlayerControlled);
    void DefineUnit(int32_t teamIndex, std::string characterId);
    Engine::Routine SpawnUnit(Shared<Model::CombatModel> combat, Model::TurnAction action);
    void DespawnUnit(int32_t unitIndex);

    /// Moves the overlays and their bars, and lets units fall and rise.
    void UpdateActors();
    /// After a replay: those who fell before it lie as they did then, and are not counted again.
    void SettleFallen() const;

private:
    Shared<Actor> CreateActor(const Unit& unit, const Engine::SceneObject& figure,
                              const Shared<Model::CharacterStats>& stats) const;
    void CreateOverlay(Actor& actor, const Unit& unit) const;
    void UpdateOverlay(const Actor& actor) const;
    Engine::Routine ActorDie(Shared<Actor> actor) const;
    Engine::Routine Fade(Shared<Actor> actor, bool fadeOut) const;

    BattleStage& _stage;
    Formation& _formation;
    UnitFeedback& _feedback;
    Targeting& _targeting;
    int32_t _actionClockMax;
};

}  // namespace Velmora::Combat
