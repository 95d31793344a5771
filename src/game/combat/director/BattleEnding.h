#pragma once

#include "game/combat/director/BattleStage.h"

namespace Velmora::Combat {

/// From the step that decides a battle to the popup with its result.
class BattleEnding {
public:
    explicit BattleEnding(BattleStage& stage) : _stage(stage) {}

    /// Lets whatever is playing finish first.
    Engine::Routine HandleVictory() const;
    Engine::Routine HandleDefeat() const;

private:
    Engine::Routine Conclude(bool victory) const;
    void EndCombat(bool victory) const;

    BattleStage& _stage;
};

}  // namespace Velmora::Combat
