/*
 * Lists the states in which the tutorial commands are tried on a TestPlayer. The fetching, syncing
 * and resetting commands take one state each, while completing a step has two refused ones and an
 * accepted one. Those three first run the fetch command, because they work on the steps it brings
 * in.
 */
#include "model/checks/CommandStates.h"
#include "model/combat/CombatModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

List<CommandState> Runs(std::function<Shared<ModelCommand>(TestPlayer&)> make) {
    return {{"", std::move(make)}};
}

/// Completing the tutorial's current step, whose runner is `runner`, outside a battle.
Shared<ModelCommand> Finish(TestPlayer& p, std::string runner) {
    const auto& tutorial = p.Root()->FTUEModelDynamic;
    // Has to run before CurrentStep() is asked for, since the fetch is what gives the tutorial its
    // steps.
    p.Run<FetchFTUEStepsCommand>(tutorial);
    const auto step = tutorial->CurrentStep();
    // Replaces whatever runner the step came with, so the outcome depends on the one passed in and
    // not on the tutorial's content.
    step->PostRunner = std::move(runner);
    // The null is the combat model. A runner that applies a skill needs one and is refused, while
    // the accepted state passes the same null. The id is the current step's own, so it cannot be
    // the cause of a refusal.
    return New<MarkFTUEStepCompleteCommand>(tutorial, nullptr, step->Id);
}

}  // namespace

CommandStates TutorialCommandStates() {
    return {
        {"FetchFTUEStepsCommand",
         Runs([](TestPlayer& p) { return New<FetchFTUEStepsCommand>(p.Root()->FTUEModelDynamic); })},
        {"FetchFTUEBattlesCommand", Runs([](TestPlayer& p) {
             return New<FetchFTUEBattlesCommand>(p.Root()->FTUEBattlesModelDynamic, p.Root()->Cashier);
         })},
        {"SyncFTUEStepsToCheckpointCommand", Runs([](TestPlayer& p) {
             return New<SyncFTUEStepsToCheckpointCommand>(p.Root()->FTUEModelDynamic, p.Root()->Cashier);
         })},
        {"ResetPostFTUEUnconsumedRewardConsumeCommand", Runs([](TestPlayer& p) {
             return New<ResetPostFTUEUnconsumedRewardConsumeCommand>(p.Root()->FTUEModelDynamic);
         })},
        {"MarkFTUEStepCompleteCommand",
         {{"The tutorial has no step left",
           [](TestPlayer& p) {
               const auto& tutorial = p.Root()->FTUEModelDynamic;
               p.Run<FetchFTUEStepsCommand>(tutorial);
               // Emptied after the fetch, which would otherwise leave steps in the list. With none
               // remaining, the command is refused whatever step id it carries.
               tutorial->RemainingFTUEList->clear();
               return New<MarkFTUEStepCompleteCommand>(tutorial, nullptr, "z");
           }},
          {"Trying to force AI to use a skill in combat using a post-runner when the Combat Model is null",
           [](TestPlayer& p) { return Finish(p, "ApplySkill_1_2"); }},
          {"", [](TestPlayer& p) { return Finish(p, ""); }}}},
    };
}

}  // namespace Velmora::Model
