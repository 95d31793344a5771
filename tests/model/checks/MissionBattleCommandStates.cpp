/*
 * Prepares campaign missions, daily dungeons and tutorial battles up to the point where a command
 * would begin or book them. Attack opens a case, Enter fills the day's dungeons and Book stages a
 * battle with a fixed result; they run the needed commands first and return the last one
 * unexecuted. WithTeams adds the same three team states to the two commands that share its roster
 * rules. The refusals come from a change made before or after these helpers, and the side matters,
 * because the helpers write content, level and battle themselves.
 */
#include "model/character/CharacterModel.h"
#include "model/checks/CommandStates.h"
#include "model/combat/CombatModel.h"
#include "model/content/MissionTables.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"
#include "support/model/TestBattle.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

// Adds a new character on each call, so two calls give two different ref ids.
int64_t Hero(TestPlayer& p) {
    return p.GiveCharacter("0010_Hero")->RefId;
}

/// A team of a new character, or of two when `twice`, the first of whom stands in it twice.
List<int64_t> TeamOf(TestPlayer& p, bool twice = false) {
    const int64_t hero = Hero(p);
    if (!twice) return {hero};
    // For heroes A and B this is A, B, A: the repeated one is not next to itself, so comparing
    // neighbours would not find it.
    return {hero, Hero(p), hero};
}

/// The states of a command that takes a team from the roster, added to `states`.
List<CommandState> WithTeams(std::function<Shared<ModelCommand>(TestPlayer&, List<int64_t>)> begin,
                             List<CommandState> states) {
    // The unknown id stands behind a valid one, so a lookup that stopped at the first member would
    // miss it. No character may get ref id 9999.
    states.Add({"Could not find item with Refid:9999 from inventory",
                [begin](TestPlayer& p) { return begin(p, {Hero(p), 9999}); }});
    // Only the start of the message is given, so the text after it may differ from player to
    // player.
    states.Add({"Character ", [begin](TestPlayer& p) { return begin(p, TeamOf(p, true)); }});
    states.Add({"", [begin](TestPlayer& p) { return begin(p, TeamOf(p)); }});
    return states;
}

/// Attacks the first target of case 1 once the case is open, which costs 5 gas.
Shared<ModelCommand> Attack(TestPlayer& p, List<int64_t> team, bool isOpen = true, bool inTutorial = false) {
    const auto& cases = p.Root()->CaseContainerDynamic;
    // Makes the cases available before case 1 is selected. Without the selection there is no
    // current case, which is the state that `isOpen` false asks for.
    p.Run<CheckAvailableCasesCommand>(cases);
    if (isOpen) p.Run<SelectCaseCommand>(1, cases, p.Root()->Cashier);
    if (!inTutorial) {
        return New<BeginCampaignMissionCommand>(p.Root(), std::move(team), cases, p.Root()->CharacterInventoryDynamic,
                                                p.Root()->Cashier, "Docks");
    }
    return New<BeginFTUECampaignMissionCommand>(p.Root(), std::move(team), cases, p.Root()->CharacterInventoryDynamic,
                                                p.Root()->Cashier, "Docks", p.Root()->FTUEModelDynamic);
}

/// A dungeon of one wave for every day, which costs 10 cash, and a player whose level has opened them.
ModelRef<DailyDungeonModel> Dungeons(TestPlayer& p) {
    std::string rows = "DungeonId WeekDay WaveId EnemyAlignmentId EnemyRarity EnemyLevel\n";
    // Days 0 to 6 get a dungeon numbered as the day, day 3 for example the row "3 3 1 0 1 1", so
    // the states do not depend on the weekday on which the tests run.
    for (int day = 0; day < 7; ++day) rows += Format("{0} {0} 1 0 1 1\n", day);
    p.SetRows<DailyDungeonsList>(rows);
    for (const auto& row : p.Content.Edit<DailyDungeonsList>()) {
        row->Difficulty = row->NumberOfPulls = 1;
        row->CostType = CurrencyType::Cash;
        row->Cost = 10;
        row->GachaBoxId = "Cash";
    }
    // Level 2 opens the dungeons. A state that wants them locked has to lower the level after this
    // call.
    p.Player().Level = 2;
    return p.Root()->DailyDungeonDynamic;
}

Shared<ModelCommand> CheckDungeons(TestPlayer& p) {
    return New<CheckDailyDungeonsCommand>(Dungeons(p), p.Root()->Player, p.Root()->Cashier);
}

/// Enters today's dungeon, or the one of that ref id.
Shared<ModelCommand> Enter(TestPlayer& p, List<int64_t> team, int64_t refId = 0) {
    // Must be executed first: it fills Missions, whose first entry is read below.
    p.Execute(CheckDungeons(p));
    const auto& dungeons = p.Root()->DailyDungeonDynamic;
    // A `refId` of 0 stands for today's dungeon, while 9999 is passed on unchanged to be refused
    // as not found.
    return New<BeginDailyMissionCommand>(p.Root(), std::move(team), dungeons,
                                         refId ? refId : dungeons->Missions.front()->RefId,
                                         p.Root()->CharacterInventoryDynamic, p.Root()->Cashier, "Vault");
}

/// Books tutorial battle `id`, after a battle that was won where `won`.
Shared<ModelCommand> Book(TestPlayer& p, bool won, std::string_view id = "First") {
    const List<int64_t> team{Hero(p)};
    p.Run<Testing::BeginTestBattleCommand>(p.Root(), team, List<List<std::string>>{{"0011_Post"}});
    // Sets the result directly, so a state does not depend on how a fight would turn out.
    p.Root()->Combat->Victory = won;
    const auto& battles = p.Root()->FTUEBattlesModelDynamic;
    // The lookup runs while the command is made, outside the calls that the test expects to fail.
    // For an unknown id such as "Nowhere" it must therefore return, leaving the refusal to the
    // command.
    return New<MarkFTUEBattleCompleteCommand>(p.Root()->Combat, battles, p.Root()->Cashier,
                                              battles->GetFTUEBattleDetailsForId(id));
}

}  // namespace

CommandStates MissionBattleCommandStates() {
    // Wrapped because Attack takes four parameters, and its default arguments would be lost in a
    // std::function of two.
    const auto attack = [](TestPlayer& p, List<int64_t> team) { return Attack(p, std::move(team)); };
    return {
        {"BeginCampaignMissionCommand",
         WithTeams(attack, {{"BeginCampaignMissionCommand: CurrentCase is null: caseId: 0",
                             [](TestPlayer& p) { return Attack(p, TeamOf(p), false); }},
                            {"Can't afford to start the mission",
                             [](TestPlayer& p) {
                                 // One less than the 5 gas that the attack costs.
                                 p.Cashier().DebugSet(CurrencyType::Gas, p.Time, 4);
                                 return Attack(p, TeamOf(p));
                             }}})},
        {"BeginFTUECampaignMissionCommand",
         {{"The tutorial has no step left",
           [](TestPlayer& p) {
               p.Run<FetchFTUEStepsCommand>(p.Root()->FTUEModelDynamic);
               // The steps are fetched first and then emptied, which leaves a tutorial that has
               // begun but has nothing left to do.
               p.Root()->FTUEModelDynamic->RemainingFTUEList->clear();
               return Attack(p, TeamOf(p), true, true);
           }},
          {"",
           [](TestPlayer& p) {
               p.Run<FetchFTUEStepsCommand>(p.Root()->FTUEModelDynamic);
               return Attack(p, TeamOf(p), true, true);
           }}}},
        {"CheckDailyDungeonsCommand", {{"", CheckDungeons}}},
        {"BeginDailyMissionCommand",
         WithTeams([](TestPlayer& p, List<int64_t> team) { return Enter(p, std::move(team)); },
                   {{"Feature DailyDungeon1 not unlocked",
                     [](TestPlayer& p) {
                         const auto enter = Enter(p, TeamOf(p));
                         // Lowered after Enter, which raises the level to 2 through Dungeons; set
                         // earlier, it would be overwritten.
                         p.Player().Level = 1;
                         return enter;
                     }},
                    {"Mission not found", [](TestPlayer& p) { return Enter(p, TeamOf(p), 9999); }},
                    {"Can't afford to start the mission",
                     [](TestPlayer& p) {
                         // One less than the 10 cash of the dungeon. Enter does not reset the
                         // cash, so it can be set beforehand.
                         p.Cashier().DebugSet(CurrencyType::Cash, p.Time, 9);
                         return Enter(p, TeamOf(p));
                     }}})},
        {"MarkFTUEBattleCompleteCommand",
         {{"Trying to complete non-existing mission", [](TestPlayer& p) { return Book(p, true, "Nowhere"); }},
          {"Trying to complete already completed mission",
           [](TestPlayer& p) {
               // Marks First as completed, so booking it again is refused even though the battle
               // was won.
               p.Root()->FTUEBattlesModelDynamic->CompletedFTUEBattles->Add("First");
               return Book(p, true);
           }},
          {"Trying to complete a mission rewards for which have not been set",
           [](TestPlayer& p) {
               // Clears the rewards set for the next tutorial battle, so a won battle has nothing
               // prepared to give.
               p.Root()->FTUEBattlesModelDynamic->ResetRewardEntriesPostFTUEBattleCompletion();
               return Book(p, true);
           }},
          // The battle of two waves would give the first reward before it found the second missing.
          {"There is no reward entry 9999 to give",
           [](TestPlayer& p) {
               p.Root()->FTUEBattlesModelDynamic->RewardEntriesForNextFTUEBattle->Add(9999);
               return Book(p, true, "Second");
           }},
          {"FTUEBattle is not yet completed!", [](TestPlayer& p) { return Book(p, false); }},
          {"", [](TestPlayer& p) { return Book(p, true); }},
          {"",
           [](TestPlayer& p) {
               p.Root()->FTUEBattlesModelDynamic->CompletedFTUEBattles->Add("First");
               // Runs although the battle was lost: Second, booked after First, does not ask for a
               // victory, whereas First is refused in the state above that loses it.
               return Book(p, false, "Second");
           }}}},
    };
}

}  // namespace Velmora::Model
