#pragma once

#include "game/combat/CombatVisualization.h"
#include "support/game/GameTest.h"

namespace Testing {

/// A battle that belongs to no mission. Both sides are named by their characters' ids.
struct Matchup {
    List<std::string> Team;
    List<List<std::string>> Waves;
    std::string Arena = "Arena_Docks";
    int32_t Level = 10;
    int32_t EnemyLevel = 6;
    int64_t Seed = 1;
};

/// The real game, with a battle on its screen.
class BattleScreenTest : public GameTest {
protected:
    using Actor = Velmora::Combat::Actor;

    /// Five against five, who between them strike, shoot, heal, react and poison.
    static Matchup FullField();

    /// Loads the arena and begins; the units have yet to come on.
    void Begin(const Matchup& matchup);
    /// Loads the arena for the battle that a command has begun.
    void EnterArena();

    static Velmora::Combat::CombatVisualization& Director() {
        return *Velmora::Combat::CombatVisualization::Instance();
    }
    static Velmora::Model::CombatModel& Battle() { return *Root().Combat; }

    /// Until the screen has shown all that the model has done. False when that was the end of the battle.
    bool WaitForChoice();
    /// As the arena's director would have it set in its scene. Before the units have come on.
    static void ShowSkillButtonsInAdvance();
    /// Takes an allowed move as the HUD and an overlay would report it, and waits until it is being played.
    void Choose(int32_t skillIndex, int32_t targetIndex);
    /// Each difference between what the screen has and what the model has, in words.
    static List<std::string> Differences();
};

}  // namespace Testing
