/*
 * Moves the player through the tutorial by shifting steps from the front of a remaining list to a
 * list of finished ids. Init merges the current content table into that progress, and a sync after
 * an interruption goes back to a checkpoint or forward past steps that must not be repeated. Once
 * the completion flag is set, both end by finishing whatever remains. The copied table supplies
 * the rows for a way back and for the widgets that finished steps have switched on.
 */
#include "model/tutorial/FTUEModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(FTUEModel) {
    type.Name("Velmora.Model.FirstTimeUserExperience.FTUEModel");
    type.Base<Model>().FIELDS(RemainingFTUEList, CompletedFTUESteps, isFTUEComplete, HasUnconsumedRewards, FTUEList);
}

void FTUEModel::Init(const ModelCommandContext& context) {
    FTUEList =
        context.ContentManager.Table<ContentTable<FTUE>>().Select([](const auto& row) { return New<FTUE>(*row); });
    if (!CompletedFTUESteps) CompletedFTUESteps.emplace();
    if (!RemainingFTUEList) RemainingFTUEList.emplace();
    // Merging goes first: if the tutorial is already complete, the steps it adds are finished by
    // the call after it.
    GenerateRemainingFTUEList();
    CheckAndMarkFTUEStepsComplete();
}

void FTUEModel::GenerateRemainingFTUEList() {
    for (const auto& row : *FTUEList) {
        // Finished steps do not come back when their row changes. A remaining step whose row has
        // left the table stays in the list as it was.
        if (IsCompleted(*row)) continue;
        const Steps known = RemainingFTUEList->Where([&](const auto& step) { return step->Id == row->Id; });
        if (known.empty()) RemainingFTUEList->Add(New<FTUE>(*row));
        // Runs only for steps that were listed before, and overwrites them in place, so their
        // position in the list is kept.
        for (const auto& step : known) {
            // The service refreshes every column but this one.
            const bool active = step->Active;
            *step = *row;
            step->Active = active;
        }
    }
}

void FTUEModel::CheckAndMarkFTUEStepsComplete() {
    while (isFTUEComplete && CurrentStep()) MarkCurrentFTUEDone();
}

Shared<FTUE> FTUEModel::CurrentStep() const {
    return RemainingFTUEList && !RemainingFTUEList->empty() ? RemainingFTUEList->front() : nullptr;
}

const FTUE& FTUEModel::RequireCurrentStep() const {
    if (const auto refusal = RefuseWithoutStep()) refusal->Throw();
    return *CurrentStep();
}

std::optional<Refusal> FTUEModel::RefuseWithoutStep() const {
    if (CurrentStep()) return std::nullopt;
    return Refuse<InvalidOperationException>("LOC_ERROR_TUTORIAL_OVER", "The tutorial has no step left");
}

Shared<FTUE> FTUEModel::GetNextFTUEStep() {
    // An absent list is not an empty one: it leaves the flag alone and the call returns null.
    if (RemainingFTUEList && RemainingFTUEList->empty()) isFTUEComplete = true;
    return CurrentStep();
}

bool FTUEModel::ShouldShowVerdictScene() const {
    const auto step = CurrentStep();
    return step && step->Id == "FTUE_Step_VerdictScene";
}

void FTUEModel::MarkCurrentFTUEDone() {
    // The id is stored before the removal, because the reference points to a step that the list
    // owns.
    CompletedFTUESteps->Add(RequireCurrentStep().Id);
    RemainingFTUEList->RemoveAt(0);
}

void FTUEModel::SyncRemainingStepsToCheckpoint() {
    const auto current = CurrentStep();
    if (!current) return;
    if (!current->IsCheckpoint) current->ShouldPreventRollback ? AutoCompleteFTUESteps() : RollBackToCheckpoint();
    // Finishes again what a rollback has put back, if the tutorial is already complete.
    CheckAndMarkFTUEStepsComplete();
}

void FTUEModel::AutoCompleteFTUESteps() {
    while (CurrentStep() && CurrentStep()->ShouldPreventRollback) MarkCurrentFTUEDone();
}

void FTUEModel::RollBackToCheckpoint() {
    // Only ids are kept of finished steps, so the rows come from the table, and its order decides
    // the way back rather than the order of finishing.
    Steps completed = FTUEList->Where([&](const auto& row) { return IsCompleted(*row); });
    std::reverse(completed.begin(), completed.end());
    for (const auto& row : completed) {
        // With A (a checkpoint), B and C done and D current, the list grows to C D, B C D and A B
        // C D, then the loop stops with A current. Without a checkpoint it goes back to the first
        // finished row.
        RemainingFTUEList->Insert(0, New<FTUE>(*row));
        CompletedFTUESteps->Remove(row->Id);
        if (row->IsCheckpoint) break;
    }
}

FTUEModel::Widgets FTUEModel::GetWidgets(std::string_view control) const {
    Widgets widgets;
    for (const auto& row : FTUEList.value_or(Steps())) {
        if (row->FTUEControl != control || !IsCompleted(*row)) continue;
        List<std::string>& ofScreen = widgets.GetOrAdd(row->SceneName);
        // Several finished steps may name the same widget on one screen; it is listed once.
        if (!ofScreen.Contains(row->Target)) ofScreen.Add(row->Target);
    }
    return widgets;
}

}  // namespace Velmora::Model
