#pragma once

#include "game/combat/director/BattleStage.h"

namespace Velmora::Combat {

/// Where units come on and where they stand: the arena's nodes, found by their tags for side and wave.
class Formation {
public:
    explicit Formation(BattleStage& stage) : _stage(stage) {}

    void MoveToSpawnNode(const Actor& actor) const;
    /// At once, facing the middle of the other side.
    void MoveToReadyNode(const Actor& actor) const;
    /// The camera follows the player's units.
    void TravelToReadyNode(const Actor& actor) const;
    Engine::Routine WaitForMovingUnits() const;

private:
    BattleStage& _stage;
};

/// Turns a unit about the vertical only.
void Face(const Actor& actor, Engine::Vec3 point);
/// False also for a walk for which no path was found.
bool IsWalking(const Actor& actor);

}  // namespace Velmora::Combat
