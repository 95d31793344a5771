#pragma once

#include "model/content/TutorialTables.h"

namespace Velmora::Model {

/// The tutorial's steps: those to come and those done. The lists are absent while the tutorial is switched off.
class FTUEModel : public Model {
public:
    using Steps = List<Shared<FTUE>>;
    /// The names of widgets, by screen.
    using Widgets = OrderedMap<std::string, List<std::string>>;

    /// The current step first. A step that is added to the table later goes to the end.
    Optional<Steps> RemainingFTUEList;
    /// Ids, in the order of finishing.
    Optional<List<std::string>> CompletedFTUESteps;
    /// Once set, steps that are added to the table count as done.
    bool isFTUEComplete = false;  // NOLINT(readability-identifier-naming): a stored name
    /// Steps with a reward were skipped at start-up, so the shell must collect it.
    bool HasUnconsumedRewards = false;
    /// A copy of the table as last loaded.
    Optional<Steps> FTUEList;

    /// Merges the table into the player's progress; at every start.
    void Init(const ModelCommandContext& context);

    /// Empty when there is none.
    Shared<FTUE> CurrentStep() const;
    /// Throws where that is empty.
    const FTUE& RequireCurrentStep() const;
    /// Refuses where there is no current step.
    std::optional<Refusal> RefuseWithoutStep() const;
    /// The current step. Finding that none remains sets `isFTUEComplete`, also when a screen asks outside a command.
    Shared<FTUE> GetNextFTUEStep();
    bool ShouldShowVerdictScene() const;
    bool IsCompleted(const FTUE& step) const { return CompletedFTUESteps && CompletedFTUESteps->Contains(step.Id); }
    /// What the completed steps have switched on for good.
    Widgets GetEnabledWidgets() const { return GetWidgets("FTUEControl_Enable"); }
    Widgets GetVisibleWidgets() const { return GetWidgets("FTUEControl_MakeVisible"); }

    /// Throws when there is no current step.
    void MarkCurrentFTUEDone();
    /// For a player who quit within a stretch: goes back to its checkpoint, or past the steps that cannot be repeated.
    void SyncRemainingStepsToCheckpoint();

    static void Describe(TypeBuilder<FTUEModel>& type);

private:
    void GenerateRemainingFTUEList();
    void AutoCompleteFTUESteps();
    void RollBackToCheckpoint();
    void CheckAndMarkFTUEStepsComplete();
    Widgets GetWidgets(std::string_view control) const;
};

}  // namespace Velmora::Model
