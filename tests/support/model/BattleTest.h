#pragma once

#include "model/combat/commands/BattleCommands.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "support/model/RulesTest.h"
#include "support/model/SkillRows.h"
#include "support/model/TestBattle.h"

namespace Testing {

/// The base of every test that fights. After each command that leaves a battle waiting, it checks the battle's
/// invariants, then saves it, resumes it in another session and fails, naming the fields, unless that equals the live
/// one.
class BattleTest : public RulesTest {
public:
    using RaidTargets = Optional<List<Velmora::Model::HVTMissionSharedModel::Target>>;

    /// Off for what a replay does not bring back. Raids and finished battles are left out anyway.
    bool CheckReplays = true;

    template <class Command, class... Args>
    Shared<Command> Run(Args&&... args) {
        const auto command = RulesTest::Run<Command>(std::forward<Args>(args)...);
        CheckBattle();
        return command;
    }

    /// A battle of no mission, with a new roster character of level 1 for each id of the team. It waits for `Ready`.
    void Begin(const List<std::string>& team, const List<List<std::string>>& waves);
    void Ready(const RaidTargets& raidTargets = {});
    void Start(const List<std::string>& team, const List<List<std::string>>& waves) {
        Begin(team, waves);
        Ready();
    }
    void UseSkill(int32_t target, int32_t skill = 0);
    /// Makes the first allowed move until the battle is over, and returns its outcome.
    Velmora::Model::ActionType FightToTheEnd();
    /// Quits, loads and replays, as after a restart of the game. Models from before are no longer live.
    void Restart(const RaidTargets& raidTargets = {});

    Velmora::Model::CombatModel& Combat() { return *Root()->Combat; }
    Velmora::Model::CharacterStats& StatsOf(int32_t unit) { return *Combat().GetUnitStats(unit); }
    int32_t HealthOf(int32_t unit) { return StatsOf(unit).Health.FinalValue().ToInt32(); }
    const Velmora::Model::TurnAction& LastStep() { return Combat().TurnActions.back(); }
    List<Velmora::Model::TurnAction> StepsOf(Velmora::Model::ActionType type);
    /// The moves recorded for the unit that waits.
    List<Velmora::Model::Move> OfferedMoves();

    void CheckBattle();

private:
    void CheckReplay();
};

}  // namespace Testing
