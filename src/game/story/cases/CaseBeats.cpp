// How the case files break their news.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/cases/CaseFileSelectionItem.h"
#include "game/story/cases/CaseFileSelectionPanel.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/cases/CaseTargetItem.h"
#include "game/story/radio/CaseFileSelectionPopupCassunCalling.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/animation/AnimatorTrigger.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

using namespace Engine;
using namespace AnimatorTrigger;
using CaseStatus = Model::CaseProgressionModel::CaseStatus;

namespace {

constexpr const char* c_revealSound = "SFX_GeneralFX_CaseFileFlow_NewTargetReveal";
constexpr const char* c_clearedSound = "SFX_GeneralFX_CaseFileFlow_TargetCleared";
constexpr const char* c_nextTargetSound = "SFX_GeneralFX_CaseFileFlow_SmallIconNextTargetRedSquare";

// The popup's machine.
constexpr ParameterId c_cassunCall = "CassunCall";
// This one, the call and the end of the case are flags, which hold until they are set to false;
// the other parameters are triggers. StopBeat has to list each under its own kind, so a new
// parameter must be added there too.
constexpr ParameterId c_cassunCallTargetReveal = "CassunCallTargetReveal";
constexpr ParameterId c_endCase = "EndCase";
constexpr ParameterId c_cassunCallStartTargetReveal = "CassunCallStartTargetReveal";
constexpr ParameterId c_missionCompleted = "MissionCompleted";
constexpr ParameterId c_changeRoute = "ChangeRoute";
constexpr ParameterId c_newTarget = "NewTarget";
constexpr ParameterId c_newCase = "NewCase";

}  // namespace

// Picks at most one beat, and the order decides. Full intel comes first. A mission just won in a
// case that is now closed gets the end of the case, not the mission's own beat, and so does a
// container that needs a new case unlocked, whatever the status. Otherwise the popup stays still.
void CaseProgressionPopup::StartBeat() {
    const CaseStatus status = _caseToShow->Status;
    const bool isWon = status == CaseStatus::MissionJustCompleted;
    if (status == CaseStatus::JustGotFullIntel) {
        _beat = StartRoutine(Undisturbed(ShowCassunCall()));
    } else if (_caseContainerModel->NeedToUnlockNewCase() || (isWon && _caseToShow->CaseClosed)) {
        _beat = StartRoutine(Undisturbed(ShowEndOfCaseAnimation()));
    } else if (isWon) {
        _beat = StartRoutine(Undisturbed(ShowMissionCompletedAnimation()));
    }
}

// Can cut a beat off at any wait, so it undoes what a beat may have left set.
void CaseProgressionPopup::StopBeat() {
    _beat.Stop();
    // A beat that was stopped never reaches the line in Undisturbed that lowers the blocker.
    _blocker->SetActive(false);
    for (const ParameterId flag : {c_cassunCall, c_cassunCallTargetReveal, c_endCase}) _animator->SetBool(flag, false);
    for (const ParameterId trigger :
         {c_cassunCallStartTargetReveal, c_missionCompleted, c_changeRoute, c_newTarget, c_newCase}) {
        _animator->ResetTrigger(trigger);
    }
    // Back to its first state, with every panel down.
    _animator->SetEnabled(false);
    // The parameters were cleared first, so the restarted machine finds no old flag or trigger to
    // act on.
    _animator->SetEnabled(true);
}

// Holds the blocker up for as long as the beat runs. The beat is taken by value, so this routine
// owns it while waiting.
Routine CaseProgressionPopup::Undisturbed(Routine beat) {
    _blocker->SetActive(true);
    co_await std::move(beat);
    _blocker->SetActive(false);
}

Routine CaseProgressionPopup::ShowCassunCall() {
    // An id of -1 means that no target has just been revealed. Otherwise the current target is
    // covered up again, although the model already has it revealed, so that the reveal after the
    // call has something to uncover.
    if (_caseToShow->TargetIdJustRevealed != -1) {
        if (_currentTargetItem) _currentTargetItem->ForceStatus({.Revealed = false, .IsCurrent = true});
        _animator->SetBool(c_cassunCallTargetReveal, true);
    }
    co_await PlayCassunCall(CassunCallType::GotFullIntel);
    co_await EndCassunCall();
    ShowTargetRevealedAnimation();
}

Routine CaseProgressionPopup::PlayCassunCall(CassunCallType callType) {
    const Signal over;
    _cassunCallingContainer->Init(*_caseToShow, callType, over);
    // A call that is over as soon as it is set up never raises the flag, and EndCassunCall goes by
    // that flag to skip the closing animation.
    if (_cassunCallingContainer->IsOver()) co_return;

    _animator->SetBool(c_cassunCall, true);
    // The first line waits until the call's opening animation has ended.
    co_await WaitForEndOfAnimation(_animator, "Start Cassun Call");
    _cassunCallingContainer->ShowFirstLineOfCall();
    co_await over.Called();
}

Routine CaseProgressionPopup::EndCassunCall() {
    // Copied before the status is reset, since ShowTargetRevealedAnimation needs the id
    // afterwards.
    _saveTargetIdJustRevealed = _caseToShow->TargetIdJustRevealed;
    UpdateCaseStatus();
    if (!_animator->GetBool(c_cassunCall)) co_return;

    _animator->SetBool(c_cassunCall, false);
    co_await WaitForEndOfAnimation(_animator, "End Cassun Call");
}

void CaseProgressionPopup::ShowTargetRevealedAnimation() {
    if (_saveTargetIdJustRevealed != -1 && _currentTargetItem) {
        ShowNewTargetAnimation();
        _animator->SetTrigger(c_cassunCallStartTargetReveal);
        UXHelpers::PlaySound(c_revealSound);
    }
    if (!FTUEManager::Instance()->ShouldCheckForFTUEOnUpdateCaseStatus()) Game().CheckAndDisplayFTUE();
}

Routine CaseProgressionPopup::ShowMissionCompletedAnimation() {
    // The row already shows the state after the win. These two lines turn it back: the won target
    // is current again and has no conclusion yet, and the one after it is not current.
    if (_currentTargetItem) _currentTargetItem->ForceStatus({.Revealed = _currentTargetItem->Revealed()});
    if (_lastTargetItem) _lastTargetItem->ForceStatus({.Revealed = true, .IsCurrent = true});
    if (!_caseToShow->CompletedMissions.empty()) {
        const Model::CompletedStoryMission& won = _caseToShow->CompletedMissions.back();
        // The detail shows the mission just won, which is the last in the list.
        ShowDetailedTarget(won.TargetId, true, won.Conclusion);
    }
    _animator->SetTrigger(c_missionCompleted);
    UXHelpers::PlaySound(c_clearedSound);
    co_await WaitForEndOfAnimation(_animator, "Mission Completed");

    if (!_lastTargetItem) co_return;
    const Signal stamped;
    // The item gets its real status back before the wait for its "Completed" animation, whose
    // callback ends that wait.
    _lastTargetItem->RestoreStatus();
    _lastTargetItem->AddMissionCompletedCallback("Completed", stamped);
    co_await stamped.Called();

    // Read before ChangeRoute, which ends the change in the model and so would alter the answer.
    const bool isNewRoute = _caseToShow->NewRouteSelected();
    if (_currentTargetItem && !isNewRoute) {
        _currentTargetItem->RestoreStatus();
        UXHelpers::PlaySound(c_nextTargetSound);
    }
    // ShowButtons kept this button down while the win was still news.
    _actionButton->Owner().SetActive(true);
    if (_currentTargetItem) ShowDetailedTarget(*_currentTargetItem);
    if (isNewRoute) {
        co_await ChangeRoute();
    } else {
        _animator->SetTrigger(c_newTarget);
        UpdateCaseStatus();
    }
}

// Swaps the targets while the animation runs: the new row is set up at half the state's length,
// and its current target is shown as such at one and a half times that length.
Routine CaseProgressionPopup::ChangeRoute() {
    _animator->SetTrigger(c_changeRoute);
    // This also ends the change of route in the model, before the new route's targets are set up.
    UpdateCaseStatus();
    co_await WaitForNormalizedTimeInAnimation(_animator, "Change Route", {}, 0.5f);
    OnChangeRoutePanelHidden();
    co_await WaitForNormalizedTimeInAnimation(_animator, "Change Route", {}, 1.5f);
    OnChangeRouteAnimationDone();
}

void CaseProgressionPopup::OnChangeRoutePanelHidden() {
    SetupTargets(false);
    // The new row's first target is not marked as current until the animation is done.
    if (_currentTargetItem) _currentTargetItem->ForceStatus({.Revealed = _currentTargetItem->Revealed()});
}

void CaseProgressionPopup::OnChangeRouteAnimationDone() {
    if (_currentTargetItem) _currentTargetItem->RestoreStatus();
    _animator->SetTrigger(c_newTarget);
}

// Serves both as a handler named in Describe and as a direct step of the reveal after a call.
void CaseProgressionPopup::ShowNewTargetAnimation() {
    if (_currentTargetItem) _currentTargetItem->RestoreStatus();
}

void CaseProgressionPopup::ShowNewCaseAnimation() {
    _animator->SetTrigger(c_newCase);
}

Routine CaseProgressionPopup::ShowEndOfCaseAnimation() {
    _animator->SetBool(c_endCase, true);
    co_await WaitForEndOfAnimation(_animator, "End Case Start");

    if (const Handle<CaseFileSelectionItem> next = _caseFileSelectionPanel->FirstLockedCase()) {
        next->UnlockCase();
        co_await WaitForEndOfAnimation(next->Animator(), "Unlock Animation");
        co_await PlayCassunCall(CassunCallType::CaseCompleted);
        // The popup has been closed by then, so the steps for a case without a successor are
        // skipped.
        if (StartNextCase()) co_return;
    }
    // Without a next case the end of this one is acknowledged, and the panel is lowered so that it does not stay up.
    // Lowered first, so that the machine does not raise the end of the case again.
    _animator->SetBool(c_endCase, false);
    co_await EndCassunCall();
    // Comes after the status has been reset, because ShowButtons hides the replay button while a
    // win is still news.
    ShowButtons();
}

// Cases follow each other by number: after case 3 it looks for a story mission whose CaseFile is
// 4. If no row has it, nothing is changed and the caller finishes the beat.
bool CaseProgressionPopup::StartNextCase() {
    const int32_t next = _caseToShow->CaseId + 1;
    const auto isNext = [next](const auto& row) { return row->CaseFile == next; };
    if (!std::ranges::any_of(Game().Content().Table<Model::StoryMissionsList>(), isNext)) return false;

    // The old case's news is dealt with before the next case becomes current.
    UpdateCaseStatus();
    SelectCase(next);
    Close();
    return true;
}

// Marks the news as told, so that showing the case again does not start the same beat. The command
// is skipped if the status is already None, but the tutorial check runs either way.
void CaseProgressionPopup::UpdateCaseStatus() const {
    if (_caseToShow->Status != CaseStatus::None) {
        Game().Execute<Model::SetupCaseStatusCommand>(_caseContainerModel, CaseStatus::None);
    }
    Game().CheckAndDisplayFTUE();
}

}  // namespace Velmora
