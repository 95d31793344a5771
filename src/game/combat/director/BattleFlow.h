#pragma once

#include "game/combat/director/BattleStage.h"

namespace Velmora::Model {
namespace Upkeep {
struct Field;
}
}  // namespace Velmora::Model

namespace Velmora::Combat {

class AttackPlayer;
class UnitFeedback;

/// The frame of a battle: its opening, the word to the model that it may begin, and each turn's start and end.
class BattleFlow {
public:
    BattleFlow(BattleStage& stage, UnitFeedback& feedback, AttackPlayer& attacks)
        : _stage(stage), _feedback(feedback), _attacks(attacks) {}

    Engine::Routine WaitForTeamSelectionToClose() const;
    Engine::Routine HandleCombatReady() const;
    Engine::Routine HandleTurnStart(Shared<Actor> actor) const;
    Engine::Routine HandleTurnEnd(Shared<Actor> actor) const;
    /// In autoplay the model waits for this after every move.
    void AnswerAutoplaySync(bool isAutoplayOn) const;

private:
    Engine::Routine SendCombatReady() const;
    /// Whatever the start and the end of a turn set off is shown as an attack is: its skills, its resists, its
    /// damage and the music that follows the health.
    Model::Upkeep::Field UpkeepField() const;

    BattleStage& _stage;
    UnitFeedback& _feedback;
    AttackPlayer& _attacks;
};

}  // namespace Velmora::Combat
