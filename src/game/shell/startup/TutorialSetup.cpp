/*
 * Prepares a stored tutorial in two stages. FetchTutorial runs during player setup and updates the
 * steps and battles by commands; SetFtueSteps runs later in the loading, syncs the steps to the
 * checkpoint, has outstanding rewards consumed and copies the result into FTUEManager. Both leave
 * early if the tutorial is switched off or complete.
 */
#include "game/shell/startup/TutorialSetup.h"

#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/tutorial/FTUEManager.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"

namespace Velmora {

using Engine::Routine;

namespace {

// Consumes the rewards strictly one after another and resets the mark only when the last has
// reported back. With no entries the loop is skipped and the mark is still reset.
Routine CollectSkippedRewards(GameManager& game) {
    for (const auto& entry : game.VelmoraModel->Cashier->GetUnconsumedRewardEntries()) {
        // Each entry has its own signal, so the wait below can end only with the reward just
        // handed over.
        const Signal consumed;
        game.ConsumeReward(entry->Id, consumed);
        co_await consumed.Called();
    }
    game.Execute<Model::ResetPostFTUEUnconsumedRewardConsumeCommand>(game.VelmoraModel->FTUEModelDynamic);
}

/// A start may itself finish the tutorial: catching up with the checkpoint completes the steps that cannot be
/// repeated, and these may have been the last.
void SeedManager(Model::FTUEModel& steps, const Model::FTUEBattlesModel& battles, bool hadStepsBeforeSync) {
    FTUEManager& manager = *FTUEManager::Instance();
    // The manager takes pairs of screen and widget, so a screen with three widgets makes three
    // calls and one without any makes none.
    for (const auto& [screen, widgets] : steps.GetEnabledWidgets()) {
        for (const std::string& widget : widgets) manager.SetValueInSceneNameToEnabledWidgetsMap(screen, widget);
    }
    for (const auto& [screen, widgets] : steps.GetVisibleWidgets()) {
        for (const std::string& widget : widgets) manager.SetValueInSceneNameToVisibleWidgetsMap(screen, widget);
    }
    manager.SetCurrentFTUEStep(steps.GetNextFTUEStep());
    // Once the steps are done, the tutorial is, even with a battle of it unwon.
    manager.SetRemainingFTUEBattles(steps.isFTUEComplete ? 0 : battles.CountRemainingFTUEBattles());
    // A player who had a step before the sync and has none after it finished during this start;
    // the flag tells that apart from having had no step at all.
    manager.ReportIfJustCompleted(!hadStepsBeforeSync);
}

}  // namespace

Routine FetchTutorial(GameManager& game) {
    if (IsKillswitched(GameFeature::FTUE)) co_return;

    const Model::VelmoraModel& root = *game.VelmoraModel;
    co_await game.WhenLoaded(root.FTUEModelDynamic);
    // Tested before the battles are awaited, so a finished tutorial does not wait for a model it
    // no longer needs.
    if (root.FTUEModelDynamic->isFTUEComplete) co_return;

    co_await game.WhenLoaded(root.FTUEBattlesModelDynamic);
    game.Execute<Model::FetchFTUEStepsCommand>(root.FTUEModelDynamic);
    game.Execute<Model::FetchFTUEBattlesCommand>(root.FTUEBattlesModelDynamic, root.Cashier);
}

Routine SetFtueSteps(GameManager& game) {
    game.UpdateLoadingStep("SetFtueSteps");
    if (IsKillswitched(GameFeature::FTUE)) {
        FTUEManager::Instance()->SetShouldPlayFTUE(false);
        co_return;
    }

    const Model::VelmoraModel& root = *game.VelmoraModel;
    // Both models are awaited here again because a newly created player does not pass through
    // FetchTutorial.
    co_await game.WhenLoaded(root.FTUEBattlesModelDynamic, root.FTUEModelDynamic);
    if (root.FTUEModelDynamic->isFTUEComplete) co_return;

    // Has to be read before the sync, which may complete the last steps and leave no current one.
    const bool hadSteps = bool(root.FTUEModelDynamic->CurrentStep());
    game.Execute<Model::SyncFTUEStepsToCheckpointCommand>(root.FTUEModelDynamic, root.Cashier);
    if (root.FTUEModelDynamic->HasUnconsumedRewards) co_await CollectSkippedRewards(game);
    SeedManager(*root.FTUEModelDynamic, *root.FTUEBattlesModelDynamic, hadSteps);
}

}  // namespace Velmora
