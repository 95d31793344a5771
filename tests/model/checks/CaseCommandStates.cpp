/*
 * Builds a table that lists, for the commands on cases, verdicts and evidence, the states in which
 * each can be tried. A state pairs a text, such as the message of a refusal, with a function that
 * prepares a player and returns the command without running it. The helpers build on one another:
 * Cases writes the content and lists the cases, InCase enters the first of them, and Choose and
 * Judge make commands from there.
 */
#include "model/checks/CommandStates.h"
#include "model/combat/CombatModel.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/EvidenceModel.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;
using Status = CaseProgressionModel::CaseStatus;

/// Case 1, whose first battle offers route 2 before it begins, and case 2; the player has opened neither.
ModelRef<CaseContainerModel> Cases(TestPlayer& p) {
    // Case 2 has a single route, so taking its rows away leaves it with none, while case 1 has a
    // second route to switch to.
    p.SetRows<StoryMissionsList>(R"(
        CaseFile  Route  TargetIds  IntelAmount  TargetLocationID
        1         1      A,B        10,0         Market
        1         2      D          0            Market
        2         1      F          10           Market)");
    // The table above has no column for these amounts, so each route gets the same pair here.
    for (const auto& route : p.Content.Edit<StoryMissionsList>()) route->BaseLineAmount = "3,7";
    p.SetRows<StoryBattlesList>(R"(
        CaseFile  Route  MissionId  EnemyId    NarrativeIDPre  RewardBoxDiff1
        1         1      1          0005_Thug  11              Cash
        1         2      1          0005_Thug  -               Cash
        2         1      1          0005_Thug  -               Cash)");
    // Narrative 11 belongs to the first battle of case 1 and offers two routes. Route 2 is defined
    // there and route 9 is not, so 9 passes the check of the offer and fails on the definition,
    // while 3 is refused as not offered.
    p.SetRows<NarrativeList>(R"(
        NarrativeId  Choice
        11           2
        11           9)");
    const auto& cases = p.Root()->CaseContainerDynamic;
    // Drops what the player started with before the command below lists the cases from the new
    // rows.
    cases->CurrentCases.clear();
    // Id 0 means that no case is entered, and it is the id the "CurrentCase is null" messages
    // report.
    cases->CurrentCaseId = 0;
    p.Run<CheckAvailableCasesCommand>(cases);
    return cases;
}

/// In case 1, before its first battle.
ModelRef<CaseContainerModel> InCase(TestPlayer& p) {
    const auto cases = Cases(p);
    p.Run<SelectCaseCommand>(1, cases, p.Root()->Cashier);
    // Cases makes no combat model, and the route command is handed one. PreMoment puts it ahead of
    // the battle, where the narrative with the choice belongs.
    p.Root()->Combat = p.Models().Create<CombatModel>();
    p.Root()->Combat->PreMoment = true;
    return cases;
}

Shared<ModelCommand> Choose(TestPlayer& p, int32_t route) {
    return New<SelectCaseRouteCommand>(InCase(p), p.Root()->Combat, route);
}

// Takes the cases from the caller, who can close the current case or mark its verdict before the
// command is made.
Shared<ModelCommand> Judge(TestPlayer& p, const ModelRef<CaseContainerModel>& cases) {
    return New<SelectVerdictConclusionCommand>(cases, p.Root()->FTUEModelDynamic, p.Root()->Cashier, true);
}

/// The first placed evidence, whose reward entry is lost where `lost`.
Shared<ModelCommand> CollectEvidence(TestPlayer& p, bool lost) {
    const auto& evidence = p.Root()->EvidenceModelDynamic;
    // The placements have to be made first, since front() needs at least one piece of evidence.
    p.Run<CheckEvidencePlacementsCommand>(evidence, p.Root()->Cashier, p.Root()->CaseContainerDynamic);
    const auto item = evidence->Evidences.front();
    // Removed after the placement, so the item still carries the id of an entry that no longer
    // exists.
    if (lost) p.Cashier().ForceRemoveReward(item->RewardEntryId);
    return New<CollectEvidenceCommand>(evidence, item, p.Root()->Cashier, p.Root()->LocationModelDynamic);
}

}  // namespace

// The table holds functions, so no content is changed and no command is made until one of them is
// called with a player.
CommandStates CaseCommandStates() {
    return {
        {"CheckAvailableCasesCommand",
         {{"", [](TestPlayer& p) { return New<CheckAvailableCasesCommand>(p.Root()->CaseContainerDynamic); }}}},
        {"SelectCaseCommand",
         {{"Case file not available",
           [](TestPlayer& p) { return New<SelectCaseCommand>(3, Cases(p), p.Root()->Cashier); }},
          {"Case 2 has no route 1",
           [](TestPlayer& p) {
               const auto cases = Cases(p);
               // Done after Cases has listed case 2: the case is still available, and the command
               // gets as far as looking for its route 1. Case 3 above fails earlier because it was
               // never listed.
               p.Content.Edit<StoryMissionsList>().RemoveAll([](const auto& route) { return route->CaseFile == 2; });
               return New<SelectCaseCommand>(2, cases, p.Root()->Cashier);
           }},
          {"", [](TestPlayer& p) { return New<SelectCaseCommand>(1, Cases(p), p.Root()->Cashier); }}}},
        {"SetupCaseStatusCommand",
         {{"SetupCaseStatusCommand: CurrentCase is null: caseId: 0",
           [](TestPlayer& p) { return New<SetupCaseStatusCommand>(Cases(p), Status::None); }},
          {"", [](TestPlayer& p) { return New<SetupCaseStatusCommand>(InCase(p), Status::None); }}}},
        {"SetCaseTargetPositionCommand",
         {{"SetCaseTargetPositionCommand: CurrentCase is null: caseId: 0",
           [](TestPlayer& p) { return New<SetCaseTargetPositionCommand>(Cases(p), 1, 2); }},
          {"", [](TestPlayer& p) { return New<SetCaseTargetPositionCommand>(InCase(p), 1, 2); }}}},
        {"SelectCaseRouteCommand",
         {{"SelectCaseRouteCommand: CurrentCase is null: caseId: 0",
           [](TestPlayer& p) {
               // Set up by hand because this state uses Cases rather than InCase: there is a
               // combat model, but no current case.
               p.Root()->Combat = p.Models().Create<CombatModel>();
               return New<SelectCaseRouteCommand>(Cases(p), p.Root()->Combat, 2);
           }},
          {"Route choice not allowed selected route: 3, case:1", [](TestPlayer& p) { return Choose(p, 3); }},
          {"Cannot choose route that has no definition in kep, selected route: 9, caseId: 1",
           [](TestPlayer& p) { return Choose(p, 9); }},
          {"The switch from route 2 of case 1 is not finished",
           [](TestPlayer& p) {
               const auto choose = Choose(p, 2);
               // An entry for route 2 before the switch has run looks like a switch that stopped
               // halfway. It is added after Choose, which enters the case anew; the command is
               // only made by then, not run, and so still meets the entry.
               p.Root()->CaseContainerDynamic->GetCurrentCase()->RevealedTargets.Add(2, {});
               return choose;
           }},
          {"", [](TestPlayer& p) { return Choose(p, 2); }}}},
        {"SelectVerdictConclusionCommand",
         {{"Cannot convict target, current case is null", [](TestPlayer& p) { return Judge(p, Cases(p)); }},
          {"Cannot convict target, when case is not closed", [](TestPlayer& p) { return Judge(p, InCase(p)); }},
          {"Cannot convict target, target already convicted",
           [](TestPlayer& p) {
               const auto cases = InCase(p);
               // Both flags are needed: with the verdict alone the case would be refused as not
               // closed.
               cases->GetCurrentCase()->CaseClosed = cases->GetCurrentCase()->VerdictSelected = true;
               return Judge(p, cases);
           }},
          {"",
           [](TestPlayer& p) {
               const auto cases = InCase(p);
               // Closed but without a verdict, which differs from the state above in that one
               // flag.
               cases->GetCurrentCase()->CaseClosed = true;
               return Judge(p, cases);
           }}}},
        {"CheckEvidencePlacementsCommand",
         {{"",
           [](TestPlayer& p) {
               return New<CheckEvidencePlacementsCommand>(p.Root()->EvidenceModelDynamic, p.Root()->Cashier,
                                                          p.Root()->CaseContainerDynamic);
           }}}},
        {"CollectEvidenceCommand",
         {{"The evidence has lost its reward entry", [](TestPlayer& p) { return CollectEvidence(p, true); }},
          {"", [](TestPlayer& p) { return CollectEvidence(p, false); }}}},
    };
}

}  // namespace Velmora::Model
