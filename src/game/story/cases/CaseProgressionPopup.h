#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class ClipPlayer;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseContainerModel;
class CaseProgressionModel;
}  // namespace Model

class CaseFileSelectionPanel;
class CaseFileSelectionPopupCassunCalling;
class CaseProgressionReport;
class CaseTargetItem;

/// The case files: how far a case has come and what to do next. Whatever news the case has is played as a beat when it
/// is shown, and then acknowledged, so that it is played once.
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

    // CaseActions.cpp
    void OnButtonClicked() { Close(); }
    void OnActionButtonClicked();
    Engine::Routine EngageTarget();
    void OnSwitchCaseClicked();
    void OnPlayNextDifficultyButtonClicked();
    void SelectShownCaseIfConfirmed(std::string_view titleKey, std::string_view messageKey);
    void SelectShownCase();
    void SelectCase(int32_t caseId) const;

    // CaseBeats.cpp
    void StartBeat();
    void StopBeat();
    Engine::Routine Undisturbed(Engine::Routine beat);
    Engine::Routine ShowCassunCall();
    Engine::Routine ShowMissionCompletedAnimation();
    Engine::Routine ChangeRoute();
    Engine::Routine ShowEndOfCaseAnimation();
    void ShowNewTargetAnimation(const std::string& sound);
    /// False when there is none that can be taken up.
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
    Handle<Engine::ClipPlayer> _changeRouteBanner;
    Handle<Engine::ClipPlayer> _endCaseBanner;
    /// Takes every press while a beat plays.
    Handle<Engine::SceneObject> _blocker;

    Shared<Model::CaseContainerModel> _caseContainerModel;
    Shared<Model::CaseProgressionModel> _caseToShow;
    /// Reused from one display to the next.
    List<Handle<CaseTargetItem>> _targets;
    /// The last one dealt with and the next one; either may be empty.
    Handle<CaseTargetItem> _lastTargetItem;
    Handle<CaseTargetItem> _currentTargetItem;
    Engine::RoutineHandle _beat;
};

}  // namespace Velmora
