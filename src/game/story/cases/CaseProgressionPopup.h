#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Animator;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseContainerModel;
class CaseProgressionModel;
enum class SuspectConclusion : int32_t;
}  // namespace Model

class CaseFileSelectionPanel;
class CaseFileSelectionPopupCassunCalling;
class CaseProgressionReport;
class CaseTargetItem;
enum class CassunCallType;

/// The case files: how far a case has come and what to do next. Whatever news the case has is played as a beat when it
/// is shown, and then acknowledged, so that it is played once. The popup's machine plays the beats' states.
class CaseProgressionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<CaseProgressionPopup>& type);

    /// Shows that case, or that there is none. The player's current case stays what it is.
    void SetCase(Shared<Model::CaseProgressionModel> caseToShow);

    /// Also brings the street's case button up to date.
    void Close();

    void OnOpen() override;
    void OnClose() override;

private:
    // CaseProgressionPopup.cpp
    void ShowCurrentCase();
    void Clear();
    bool LacksIntel() const;
    void ShowHeading();
    void ShowIntel();
    void ShowButtons();
    void SetupTargets(bool showPreviousRouteIfAvailable);
    Handle<CaseTargetItem> GetTargetItem(int32_t position);
    void ShowDetailedTarget(const CaseTargetItem& item);
    void ShowDetailedTarget(const std::string& targetId, bool revealed, Model::SuspectConclusion conclusion);

    // CaseActions.cpp
    void OnButtonClicked() { Close(); }
    void OnActionButtonClicked();
    Engine::Routine EngageTarget();
    void OnSwitchCaseClicked();
    void OnPlayNextDifficultyButtonClicked();
    /// As on opening, for the case that is current now.
    void ShowAgain();
    void SelectCase(int32_t caseId) const;

    // CaseBeats.cpp
    void StartBeat();
    void StopBeat();
    Engine::Routine Undisturbed(Engine::Routine beat);
    Engine::Routine ShowCassunCall();
    /// Brings the panel up for the call, and ends with the call; a call without lines leaves it down.
    Engine::Routine PlayCassunCall(CassunCallType callType);
    /// Acknowledges the news and takes the panel down.
    Engine::Routine EndCassunCall();
    void ShowTargetRevealedAnimation();
    Engine::Routine ShowMissionCompletedAnimation();
    Engine::Routine ChangeRoute();
    void OnChangeRoutePanelHidden();
    void OnChangeRouteAnimationDone();
    Engine::Routine ShowEndOfCaseAnimation();
    /// Also called by the machine as the next target is shown.
    void ShowNewTargetAnimation();
    /// For the machine's end of a case.
    void ShowNewCaseAnimation();
    /// False when the story has no case after this one.
    bool StartNextCase();
    void UpdateCaseStatus() const;

    Handle<CaseFileSelectionPanel> _caseFileSelectionPanel;
    Handle<Engine::SceneObject> _caseActiveRoot;
    Handle<Engine::SceneObject> _caseInActiveRoot;
    Handle<Engine::Label> _title;
    Handle<Engine::Label> _caseDetails;
    Handle<CaseProgressionReport> _report;
    Handle<Engine::SceneObject> _targetsRoot;
    Handle<CaseTargetItem> _targetPrefab;
    /// The large card.
    Handle<CaseTargetItem> _detailedTarget;
    Handle<Engine::SceneObject> _intelBarRoot;
    Handle<Engine::Label> _intelAmountText;
    Handle<Engine::Image> _intelBarFill;
    Handle<Engine::Label> _statusInfoText;
    Handle<Engine::Label> _missionProgressTip;
    Handle<Engine::Label> _nextCaseText;
    // Each of these three is a button with its text.
    Handle<Engine::Label> _actionButton;
    Handle<Engine::Label> _switchCaseButton;
    Handle<Engine::Label> _nextDifficultyButton;
    Handle<CaseFileSelectionPopupCassunCalling> _cassunCallingContainer;
    Handle<Engine::Animator> _animator;
    /// Takes every press while a beat plays.
    Handle<Engine::SceneObject> _blocker;

    Shared<Model::CaseContainerModel> _caseContainerModel;
    Shared<Model::CaseProgressionModel> _caseToShow;
    /// Reused from one display to the next.
    List<Handle<CaseTargetItem>> _targets;
    /// The last one dealt with and the next one; either may be empty.
    Handle<CaseTargetItem> _lastTargetItem;
    Handle<CaseTargetItem> _currentTargetItem;
    /// The target that a call has revealed, held past the acknowledgement that forgets it; -1 for none.
    int32_t _saveTargetIdJustRevealed = -1;
    Engine::RoutineHandle _beat;
};

}  // namespace Velmora
