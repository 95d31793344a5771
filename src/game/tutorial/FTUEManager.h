#pragma once

#include "game/tutorial/FTUEVocabulary.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::UX::Popup {
class PopupBase;
}

namespace Velmora {

namespace Model {
struct FTUE;
}

/// The live side of the tutorial: the stored models say what is done, this says what is happening now. The shell seeds
/// it at every start, and the overlay and the screens read and drive it.
class FTUEManager final : public Kestrix::Sdk::Core::SingletonBehaviour<FTUEManager> {
public:
    static void Describe(TypeBuilder<FTUEManager>& type);

    static constexpr int NumberOfCharactersForFirstFTUEBattle = 3;
    static constexpr int NumberOfCharactersSelectedForFirstFTUEBattle = 2;

    /// Widget names by screen name.
    using Widgets = OrderedMap<std::string, List<std::string>>;

    /// Finished turns of the running battle, now and when the last overlay opened.
    int CurrentCombatTurn = 0;
    int CombatTurnOnLastFTUEStep = 0;

    // Set by the screens, and reset by the overlay that waits for them.
    bool FinishedTogglingFTUESpecificWidgets = false;
    bool FTUEMissionGiverClicked = false;
    bool FTUECombatCharacterClicked = false;
    bool LongTapReleaseOccurred = false;

    // Progress

    const Shared<Model::FTUE>& CurrentFTUEStep() const { return _currentStep; }
    void SetCurrentFTUEStep(Shared<Model::FTUE> step);

    bool ShouldPlayFTUE() const { return _shouldPlayFTUE; }
    void SetShouldPlayFTUE(bool play) { _shouldPlayFTUE = play; }

    /// Counts battles, not their waves.
    bool HasRemainingFTUEBattles() const { return _remainingFTUEBattlesCount > 0; }
    void SetRemainingFTUEBattles(int count);

    bool IsFTUEComplete();
    /// Sends the completion report when the tutorial was not complete before and is now.
    void ReportIfJustCompleted(bool wasComplete);
    /// For a reload, which may bring another player. Nothing is reported.
    void ForgetProgress();

    /// Runs once, when the current step is done.
    void SetStepDoneCallback(Action<> callback) { _stepDoneCallback = std::move(callback); }

    /// Records the current step as done, and makes the next one current. Without a current step, nothing.
    void CompleteCurrentStep();
    /// To be called after the step's command and before the next step is set.
    void OnFTUEStepDone();
    void ExecuteFTUEPreRunner();

    // Questions about the current step

    bool ShouldShowOpeningSequence() const;
    bool IsBattleStartStep() const;
    bool IsBattleEndStep() const;
    bool IsTooltipTutorialStep() const;
    bool ShouldWaitTillNextCombatTurnForFTUEStep() const;
    bool ShouldCheckForFTUEOnUpdateCaseStatus() const;
    bool ShouldAllowClickOnFTUEMissionGiver() const;
    /// Whether the current step points at a widget of that screen, which lets the player press nothing else there.
    bool HoldsScreen(std::string_view sceneName);
    bool HasAdvancedCombatTurn() const { return CombatTurnOnLastFTUEStep < CurrentCombatTurn; }

    /// A step that points at a widget of a screen allows no other there.
    bool GetIsClickAllowed(std::string_view popup, std::string_view buttonInfo);

    // The widgets that the tutorial has revealed so far. Each map is absent until it has an entry.

    const Optional<Widgets>& SceneNameToEnabledWidgetsMap() const { return _enabledWidgets; }
    const Optional<Widgets>& SceneNameToVisibleWidgetsMap() const { return _visibleWidgets; }
    void SetValueInSceneNameToEnabledWidgetsMap(const std::string& sceneName, const std::string& widgetName);
    void SetValueInSceneNameToVisibleWidgetsMap(const std::string& sceneName, const std::string& widgetName);

    /// Switches on the popup's revealed widgets, for as long as the tutorial runs.
    void ToggleFTUESpecificWidgets(Kestrix::Sdk::UX::Popup::PopupBase& popup);

    /// The same for one of the two HUDs, by name.
    void RefreshPopup(std::string_view sceneName);
    void DoRefreshPopup(std::string_view sceneName);

    Handle<Engine::SceneObject> GetPostProcessScrimTransform() const { return _postProcessScrimTransform; }

private:
    bool HasContext(std::string_view context) const;
    bool HasSpecialCondition(std::string_view condition) const;
    void ParseRunnerData(const std::string& runner);
    void ForceSkillInCombat(const std::string& runner);
    void SetScrimEnabled(bool enabled);
    Handle<Engine::SceneObject> FindScrimTarget() const;

    Shared<Model::FTUE> _currentStep;
    Action<> _stepDoneCallback;
    bool _shouldPlayFTUE = true;
    int _remainingFTUEBattlesCount = 0;
    Optional<Widgets> _enabledWidgets;
    Optional<Widgets> _visibleWidgets;
    Handle<Engine::SceneObject> _postProcessScrimTransform;
};

}  // namespace Velmora
