/*
 * Builds the table of states for the commands that begin, ready, resume, play and end battles.
 * Helpers bring the player to a stage of a battle: Fight begins one and by default makes it ready,
 * and others then relabel its kind or take away what the command needs. TeamStates supplies the
 * refusals shared by the commands that take a team, and Plus adds a command's own to them. The
 * functions return the command without running it.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/checks/CommandStates.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/RaidReports.h"
#include "model/combat/commands/ResumeCommands.h"
#include "model/content/MissionTables.h"
#include "model/content/ProgressionTables.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/TutorialCommands.h"
#include "support/model/TestBattle.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;
using BattleType = VelmoraModel::CombatMissionType;

// For a command that has just one state in the table.
List<CommandState> Runs(std::function<Shared<ModelCommand>(TestPlayer&)> make) {
    return {{"", std::move(make)}};
}

/// A battle of a new character against a post, waiting for the character's first move once it is ready.
void Fight(TestPlayer& p, bool ready = true) {
    const List<int64_t> team{p.GiveCharacter("0010_Hero")->RefId};
    // The nested list is one wave holding one opponent.
    p.Run<Testing::BeginTestBattleCommand>(p.Root(), team, List<List<std::string>>{{"0011_Post"}});
    // Left out for states that test the ready command itself, which needs a battle that has begun
    // and is not ready.
    if (ready) p.Run<CombatReadyCommand>(p.Root());
}

/// In a battle of that kind, begun but not ready.
Shared<ModelCommand> Ready(TestPlayer& p, BattleType kind, Optional<List<HVTMissionSharedModel::Target>> targets = {}) {
    Fight(p, false);
    p.Root()->CurrentBattleType = kind;
    // No mission carries this id, so the kinds that look their mission up fail there: a solo
    // mission with nothing to pay for, a daily dungeon with "Mission not found".
    p.Root()->CurrentBattleRefId = 9999;
    return New<CombatReadyCommand>(p.Root(), p.Root()->SoloClueModelDynamic, p.Root()->CaseContainerDynamic,
                                   p.Root()->DailyDungeonDynamic, std::move(targets));
}

/// In a stored raid battle, which the player resumes with those targets.
Shared<ModelCommand> ResumeRaid(TestPlayer& p, bool hasRaid, int targets) {
    Fight(p);
    p.Root()->CurrentBattleType = BattleType::HVTMission;
    // Without an id the battle is of the raid kind but belongs to no raid, and the resume is
    // refused for that before its targets matter.
    if (hasRaid) p.Root()->Combat->HVTMissionId = Guid::NewGuid();
    auto command = New<ResumeCombatCommand>(p.Root());
    // Builds a list of that many default targets. With 0 the list is present but empty, which is
    // refused as too few; 1 is enough to get past that check.
    command->HVTTargets.emplace(targets, HVTMissionSharedModel::Target{});
    return command;
}

// No battle is begun, so the kind alone decides: Unknown is refused for its type, while Debug
// passes that check and fails on the battle. The type is therefore looked at first.
Shared<ModelCommand> WithoutBattle(TestPlayer& p, BattleType kind) {
    p.Root()->CurrentBattleType = kind;
    return New<ResumeCombatCommand>(p.Root());
}

/// The first street mission, which costs 2 gas, with its opponents as `waves` says.
Shared<ModelCommand> BeginStreet(TestPlayer& p, List<int64_t> team, bool hasWaves = true) {
    const auto mission = p.Root()->SoloClueModelDynamic->MissionSets.front()->NextMission;
    // Changes the mission in the player's own model, which is the one handed to the command, so
    // the battle would have no wave.
    if (!hasWaves) mission->Opponents.Clear();
    return New<BeginCombatCommand>(p.Root(), std::move(team), mission, p.Root()->CharacterInventoryDynamic,
                                   p.Root()->SoloClueModelDynamic, p.Root()->Cashier, "Alley");
}

// Each call gives another character with its own RefId, so two calls make a team of two different
// heroes.
int64_t Hero(TestPlayer& p) {
    return p.GiveCharacter("0010_Hero")->RefId;
}

// The name picks the tutorial battle. An unknown one such as "Nowhere" is refused for having no
// wave.
Shared<ModelCommand> BeginTutorial(TestPlayer& p, List<int64_t> team, std::string_view battle = "First") {
    return New<BeginFTUECombatCommand>(p.Root(), std::move(team), battle, p.Root()->CharacterInventoryDynamic,
                                       p.Root()->FTUEBattlesModelDynamic, p.Root()->Cashier, "Yard");
}

/// The table of states of every command that refuses a team.
template <class Make>
List<CommandState> TeamStates(Make begin) {
    // The id 9999 comes after a valid hero, so one good member does not carry the team. The
    // functions capture begin by copy because they are called after this function has returned,
    // when a reference to its parameter would dangle.
    return {{"Could not find item with Refid:9999 from inventory",
             [begin](TestPlayer& p) { return begin(p, List<int64_t>{Hero(p), 9999}); }},
            {"Character ",
             [begin](TestPlayer& p) {
                 // Kept in a variable so the same hero can stand at both ends of the team, with a
                 // different one between: a repeat is found even if the two are not neighbours.
                 const int64_t hero = Hero(p);
                 return begin(p, List<int64_t>{hero, Hero(p), hero});
             }},
            {"", [begin](TestPlayer& p) { return begin(p, List<int64_t>{Hero(p)}); }}};
}

// Takes both lists by value, so the caller's temporaries are moved along and the shared states
// come first.
List<CommandState> Plus(List<CommandState> states, List<CommandState> more) {
    states.AddRange(std::move(more));
    return states;
}

}  // namespace

CommandStates CombatCommandStates() {
    // Ties the common refusal to its one message; the caller supplies a state in which no battle
    // has begun.
    const auto noBattle = [](std::function<Shared<ModelCommand>(TestPlayer&)> make) {
        return CommandState{"No battle in progress", std::move(make)};
    };
    return {
        {"AdvanceCombatCommand",
         {noBattle([](TestPlayer& p) { return New<AdvanceCombatCommand>(p.Root()); }),
          {"",
           [](TestPlayer& p) {
               Fight(p);
               return New<AdvanceCombatCommand>(p.Root());
           }}}},
        {"UseSkillCommand",
         {{"Index 2 is out of range for 2 items.",
           [](TestPlayer& p) {
               // The hero has two entries to choose from, so 0 and 1 are valid and 2 is the first
               // index out of range.
               Fight(p);
               return New<UseSkillCommand>(p.Root(), 2, 0, "Tester");
           }},
          {"", [](TestPlayer& p) { return New<UseSkillCommand>(p.Root(), 2, 0, "Tester"); }},
          {"",
           [](TestPlayer& p) {
               Fight(p);
               // Index 1 is the last valid one.
               return New<UseSkillCommand>(p.Root(), 1, 0, "Tester");
           }}}},
        {"ForfeitCombatCommand",
         {{"Trying to forfeit a FTUE Battle",
           [](TestPlayer& p) {
               Fight(p);
               // An ordinary test battle is relabelled as a tutorial battle, since the kind is
               // what forbids the forfeit.
               p.Root()->CurrentBattleType = BattleType::FTUEBattle;
               return New<ForfeitCombatCommand>(p.Root());
           }},
          noBattle([](TestPlayer& p) { return New<ForfeitCombatCommand>(p.Root()); }),
          {"",
           [](TestPlayer& p) {
               Fight(p);
               return New<ForfeitCombatCommand>(p.Root());
           }}}},
        {"EndCombatCommand", Runs([](TestPlayer& p) { return New<EndCombatCommand>(p.Root()); })},
        {"ClearCombatCommand", Runs([](TestPlayer& p) {
             Fight(p);
             return New<ClearCombatCommand>(p.Root());
         })},
        {"StartAutoplayCommand",
         {{"Autoplay not available in HVT missions",
           [](TestPlayer& p) {
               // Neither this state nor the next begins a battle, yet both get their own message,
               // so the kind and the feature are checked before the battle is looked for.
               p.Root()->CurrentBattleType = BattleType::HVTMission;
               return New<StartAutoplayCommand>(p.Root());
           }},
          {"Feature BattleSpeed not unlocked",
           [](TestPlayer& p) {
               // Ties the feature to level 4, which a new player has not reached. Where no row is
               // changed the feature does not stand in the way, as the state after this one shows
               // by getting as far as the lack of a battle.
               p.Row<PlayerXPList>("PlayerLevel_04").FeatureUnlocked = LevelupFeature::BattleSpeed;
               return New<StartAutoplayCommand>(p.Root());
           }},
          noBattle([](TestPlayer& p) { return New<StartAutoplayCommand>(p.Root()); }),
          {"",
           [](TestPlayer& p) {
               Fight(p);
               return New<StartAutoplayCommand>(p.Root());
           }}}},
        {"EndAutoplayCommand",
         {noBattle([](TestPlayer& p) { return New<EndAutoplayCommand>(p.Root()); }),
          {"",
           [](TestPlayer& p) {
               Fight(p);
               return New<EndAutoplayCommand>(p.Root());
           }}}},
        {"OverrideAICombatCommand", Runs([](TestPlayer& p) {
             Fight(p);
             // The command is handed the combat model itself rather than the root, so the fight
             // has to be begun before the command is made.
             return New<OverrideAICombatCommand>(p.Root()->Combat, 0, 0);
         })},
        {"CombatReadyCommand",
         {{"Unknown battle type", [](TestPlayer& p) { return Ready(p, BattleType{6}); }},
          noBattle([](TestPlayer& p) {
              // Debug is a known kind, so the command passes the check that refuses kind 6 and
              // comes to the lack of a battle.
              p.Root()->CurrentBattleType = BattleType::Debug;
              return New<CombatReadyCommand>(p.Root());
          }),
          {"Trying to pay for non-existing mission",
           [](TestPlayer& p) { return Ready(p, BattleType::SoloClueMission); }},
          {"Mission not found", [](TestPlayer& p) { return Ready(p, BattleType::DailyDungeon); }},
          {"Too few raid targets",
           [](TestPlayer& p) { return Ready(p, BattleType::HVTMission, List<HVTMissionSharedModel::Target>{}); }},
          {"",
           [](TestPlayer& p) {
               // The battle has begun without being made ready, so this command does what Fight
               // would otherwise have done itself.
               Fight(p, false);
               return New<CombatReadyCommand>(p.Root());
           }}}},
        {"ResumeCombatCommand",
         {{"Unknown battle type", [](TestPlayer& p) { return WithoutBattle(p, BattleType::Unknown); }},
          noBattle([](TestPlayer& p) { return WithoutBattle(p, BattleType::Debug); }),
          {"Trying to resume HVT mission, but no mission.", [](TestPlayer& p) { return ResumeRaid(p, false, 1); }},
          {"Too few raid targets", [](TestPlayer& p) { return ResumeRaid(p, true, 0); }},
          {"", [](TestPlayer& p) { return ResumeRaid(p, true, 1); }}}},
        {"CombatRunResumeCommand",
         {noBattle([](TestPlayer& p) { return New<CombatRunResumeCommand>(p.Root()); }),
          {"",
           [](TestPlayer& p) {
               Fight(p);
               // The resume has to run first; the command returned here continues from the state
               // it leaves, not from the fight alone.
               p.Run<ResumeCombatCommand>(p.Root());
               return New<CombatRunResumeCommand>(p.Root());
           }}}},
        {"EndHVTCombatCommand", Runs([](TestPlayer& p) { return New<EndHVTCombatCommand>(p.Root()); })},
        {"BeginHVTCombatCommand", TeamStates([](TestPlayer& p, List<int64_t> team) {
             return New<BeginHVTCombatCommand>(p.Root(), Guid::NewGuid(), std::move(team),
                                               p.Root()->CharacterInventoryDynamic, p.Root()->Cashier, "Roof");
         })},
        {"BeginCombatCommand",
         Plus(TeamStates([](TestPlayer& p, List<int64_t> team) { return BeginStreet(p, std::move(team)); }),
              {{"Can't afford to start the mission",
                [](TestPlayer& p) {
                    // One gas is one short of the mission's price of 2. The team is valid, so the
                    // price is all that can stop the command.
                    p.Cashier().DebugSet(CurrencyType::Gas, p.Time, 1);
                    return BeginStreet(p, {Hero(p)});
                }},
               {"A battle needs at least one wave", [](TestPlayer& p) { return BeginStreet(p, {Hero(p)}, false); }}})},
        {"BeginFTUECombatCommand",
         Plus(TeamStates([](TestPlayer& p, List<int64_t> team) { return BeginTutorial(p, std::move(team)); }),
              {{"A battle needs at least one wave",
                [](TestPlayer& p) { return BeginTutorial(p, {Hero(p)}, "Nowhere"); }}})},
    };
}

}  // namespace Velmora::Model
