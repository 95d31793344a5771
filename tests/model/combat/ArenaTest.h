#pragma once

#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "support/model/BattleTest.h"
#include "support/model/Skirmish.h"

namespace Testing {

/// Battles in round numbers: a hit takes the attacker's attack, and a tick gives a tenth of the speed towards 100.
class ArenaTest : public BattleTest {
protected:
    struct Fighter {
        std::string Id;
        std::string Skills = "Strike_0001";
        int Health = 1000;
        int Attack = 10;
        int Speed = 100;
        int Energy = 0;
    };

    ArenaTest() {
        auto& config = Row<Velmora::Model::ConfigList>();
        config.TestDef1 = 1000;
        config.CombatTurnClockMax = 100;
        config.CombatTurnClockTurn = 10;
        Enlist({.Id = "0010_Hero"});
        Enlist({.Id = "0011_Post", .Health = 10, .Speed = 0});
    }

    /// Returns the id. Every fighter can hold 4 energy.
    std::string Enlist(const Fighter& fighter) {
        AddRows<Velmora::Model::CharactersList>(
            Format("Id Skills ClassId Health Attack Speed InitialEnergy Energy Clone\n{0} {1} 1 {2} {3} {4} {5} 4 true",
                   fighter.Id, fighter.Skills, fighter.Health, fighter.Attack, fighter.Speed, fighter.Energy));
        return fighter.Id;
    }

    /// The kinds of the steps from that one on, without those that only serve the display of a turn.
    std::string Script(int from = 0) {
        using enum Velmora::Model::ActionType;
        std::string script;
        for (const auto& step : std::span(Combat().TurnActions).subspan(from)) {
            if (List<Velmora::Model::ActionType>{AdvanceTurn, ClearTargets, AddTarget, SetActionClock, SetNextAttacker}
                    .Contains(step.Type))
                continue;
            script += (script.empty() ? "" : " ") + EnumName(step.Type);
        }
        return script;
    }
    int StepCount() { return Combat().TurnActions.Count(); }
};

}  // namespace Testing
