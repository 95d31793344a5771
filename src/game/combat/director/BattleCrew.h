/*
 * Owns the objects of one battle by value and wires them together by reference. C++ builds members
 * in the order of declaration and destroys them in reverse, so moving a member above one it is
 * given would hand it a reference to an object not yet built.
 */
#pragma once

#include "game/combat/attacks/AttackPlayer.h"
#include "game/combat/attacks/UnitFeedback.h"
#include "game/combat/director/ActorRoster.h"
#include "game/combat/director/BattleEnding.h"
#include "game/combat/director/BattleFlow.h"
#include "game/combat/director/Formation.h"
#include "game/combat/director/Interludes.h"
#include "game/combat/director/TurnDispatcher.h"
#include "game/combat/targeting/Targeting.h"

namespace Velmora::Combat {

/// All who work on one battle, each after those on whom it relies.
struct BattleCrew {
    BattleCrew(Engine::Component& director, const BattleSettings& settings) : Stage(director, settings) {}

    BattleStage Stage;
    // The word class is needed here, as the member bears the name of its type.
    class Formation Formation{Stage};
    UnitFeedback Feedback{Stage};
    AttackPlayer Attacks{Stage, Feedback};
    class Targeting Targeting{Stage, Attacks};
    ActorRoster Roster{Stage, Formation, Feedback, Targeting};
    BattleFlow Flow{Stage, Feedback, Attacks};
    class Interludes Interludes{Stage};
    BattleEnding Ending{Stage};
    // Takes the whole crew instead of single members, so it stays last.
    TurnDispatcher Dispatcher{*this};
};

}  // namespace Velmora::Combat
