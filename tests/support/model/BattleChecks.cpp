/*
 * Turns a battle into comparable JSON, replays one through commands, and asserts the rules that
 * its log of steps and its units keep. `TurnActions` is the common source: the offered moves are
 * read from it, and the turn and wave counts derived from it are held against the fields of the
 * model. `StateOf` gives the text by which a live battle and a resumed one can be compared,
 * `Resume` sends the commands that rebuild a battle, and `CheckInvariants` looks at a single
 * battle between commands.
 */
#include "support/model/BattleChecks.h"

#include <gtest/gtest.h>

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/character/CharacterModel.h"
#include "model/character/effects/StatusEffect.h"
#include "model/combat/commands/ResumeCommands.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

std::string ArrayOf(const auto& items, auto jsonOf) {
    List<std::string> elements;
    for (const auto& item : items) elements.Add(jsonOf(item));
    return '[' + Strings::Join(elements, ",") + ']';
}

std::string StatusJson(const ActiveStatusEffect& group) {
    const auto instanceJson = [](const auto& instance) {
        return Format(R"({{"Id":"{0}","Turns":"{1}","Damage":[{2},{3}]}})", instance->StatusEffect->Id,
                      instance->RemainingDuration, instance->Damage.Physical.Value, instance->Damage.Direct.Value);
    };
    const auto entryJson = [](const StatListEntry& entry) { return Format(R"("{0} {1}")", entry.Name, entry.Value); };
    return Format(R"({{"Id":"{0}","EffectsIndex":{1},"Turns":"{2}","Instances":{3},"CombinedStats":{4}}})", group.Id,
                  group.EffectsIndex, group.CombinedDuration, ArrayOf(group.Effects.InUse(), instanceJson),
                  ArrayOf(group.CombinedStats.Entries, entryJson));
}

std::string UnitJson(const Shared<Unit>& unit) {
    // The clock is cleared on a copy, so the live unit keeps its own and clocks do not count as a
    // difference between two states.
    Unit stored = *unit;
    stored.ActionClock = 0;
    return Format(
        R"({{"Unit":{0},"Skills":{1},"Statuses":{2}}})", Json::Write(stored),
        ArrayOf(unit->Skills, [](const auto& skill) { return ToText(skill->Id()); }),
        ArrayOf(unit->Stats->ActiveStatusEffects().InUse(), [](const auto& group) { return StatusJson(*group); }));
}

}  // namespace

std::string StateOf(const CombatModel& combat) {
    return Format(R"({{"Steps":{0},"TurnIndex":{1},"CurrentWave":{2},"CombatRandom":{3},"Units":{4}}})",
                  combat.TurnActions.Count(), combat.TurnIndex, combat.CurrentWave, Json::Write(combat.CombatRandom),
                  ArrayOf(combat.Units, UnitJson));
}

void Resume(const Shared<VelmoraModel>& root, const Optional<List<HVTMissionSharedModel::Target>>& raidTargets,
            const std::function<void(const Shared<ModelCommand>&)>& execute) {
    const CombatModel& combat = *root->Combat;
    const auto resume = New<ResumeCombatCommand>(root);
    resume->SoloClueModel = combat.SoloClueModel;
    resume->SoloClueMissionRef = combat.SoloClueMission;
    resume->CaseProgression = combat.CaseProgression;
    resume->DailyDungeonModel = combat.DailyDungeonModel;
    resume->FTUEBattlesModelDynamic = combat.FTUEBattlesModel;
    resume->FTUEBattle = combat.FTUEBattle;
    resume->HVTTargets = raidTargets;
    execute(resume);
    // At least one run command is sent, and more follow until the resume has reached the last
    // step: with 12 steps logged, until the index is 11. The count is read anew on each pass, so
    // steps added meanwhile are covered too.
    do {
        execute(New<CombatRunResumeCommand>(root));
    } while (combat.CurrentResumeReturnIndex < combat.TurnActions.Count() - 1);
}

List<Move> OfferedMoves(const CombatModel& combat) {
    List<Move> moves;
    for (const TurnAction& step : combat.TurnActions) {
        // Each clear starts the offer over, so what remains is the set added after the last one. A
        // log of add, clear, add, add yields two moves, in the order in which they were logged.
        if (step.Type == ActionType::ClearTargets) moves.clear();
        if (step.Type == ActionType::AddTarget) moves.Add({step.TargetIndex, step.SkillIndex});
    }
    return moves;
}

namespace {

/// Each turn starts after the clocks of all units so far have been recorded, and the next attacker named.
void CheckTurnStarts(const CombatModel& combat) {
    const List<TurnAction>& steps = combat.TurnActions;
    for (int i = 1; i < steps.Count(); ++i) {
        if (steps[i].Type != ActionType::TurnStart) continue;
        const int unit = steps[i].UnitIndex;
        EXPECT_TRUE(steps[i - 1].Type == ActionType::SetNextAttacker && steps[i - 1].UnitIndex == unit) << "step " << i;
        // Counts back over the run of clock steps just before the attacker was named. For a turn
        // start at step 10 with clocks at 6, 7 and 8, the count is 3 and the loop below reads from
        // step 6, expecting units 0, 1 and 2 in order.
        int clocks = 0;
        while (i - 2 - clocks >= 0 && steps[i - 2 - clocks].Type == ActionType::SetActionClock) ++clocks;
        // The run must be long enough to include the unit whose turn it is.
        EXPECT_GT(clocks, unit) << "step " << i;
        for (int each = 0; each < clocks; ++each) {
            const TurnAction& clock = steps[i - 1 - clocks + each];
            EXPECT_TRUE(clock.UnitIndex == each && clock.UnitLevel >= 0) << "step " << i << ", unit " << each;
        }
    }
}

}  // namespace

void CheckInvariants(const CombatModel& combat) {
    const auto stepsOf = [&](ActionType type) {
        return combat.TurnActions.Count([type](const TurnAction& step) { return step.Type == type; });
    };
    EXPECT_EQ(combat.TurnActions.front().Type, ActionType::InitializeCombat);
    EXPECT_EQ(combat.TurnActions.front().Random, combat.CombatRandom->InitialSeed);
    EXPECT_EQ(combat.TurnActions.front().Random, combat.AiRandom->InitialSeed);
    // The turn index starts at 1, so three advances make it 4.
    EXPECT_EQ(combat.TurnIndex, 1 + stepsOf(ActionType::AdvanceTurn));
    EXPECT_EQ(combat.CurrentWave, stepsOf(ActionType::WaveVictory));
    EXPECT_LE(stepsOf(ActionType::Victory) + stepsOf(ActionType::Defeat) + stepsOf(ActionType::Forfeit), 1);
    CheckTurnStarts(combat);
    for (int i = 0; i < combat.Units.Count(); ++i) {
        const Unit& unit = *combat.Units[i];
        EXPECT_EQ(unit.Index, i);
        EXPECT_GE(unit.ActionClock, 0);
        // The player's side comes first.
        EXPECT_TRUE(i == 0 || unit.Team >= combat.Units[i - 1]->Team) << "unit " << i;
        EXPECT_TRUE((*combat.Teams[unit.Team].UnitStats)[unit.IndexWithinTeam] == unit.Stats) << "unit " << i;
        // Equal to a fresh value, which means that no reaction depth is left over from the last
        // command.
        EXPECT_TRUE(unit.Stats->Reactions == CharacterStats::ReactionDepths()) << "unit " << i;
        for (const auto& group : unit.Stats->ActiveStatusEffects().InUse()) {
            for (const auto& instance : group->Effects.InUse()) {
                EXPECT_TRUE(instance->StatusEffect && instance->RemainingDuration >= -1)
                    << "unit " << i << ", status " << group->Id;
            }
        }
    }
    // Applies only to a battle that waits for the player. The unit must be able to act and have a
    // move on offer, which a caller that takes the first one relies on.
    if (combat.TurnActions.back().Type == ActionType::PlayerInput) {
        const Unit& waiting = *combat.Units[combat.CurrentPlayerUnit];
        EXPECT_TRUE(waiting.Team == Team::Player && waiting.IsAlive() && !waiting.IsDisabled() &&
                    !waiting.IsConfused());
        EXPECT_EQ(waiting.LastTurnIndex, combat.TurnIndex);
        EXPECT_FALSE(OfferedMoves(combat).empty());
    }
}

}  // namespace Testing
