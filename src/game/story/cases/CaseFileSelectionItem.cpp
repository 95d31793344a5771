/*
 * Dresses the tab of one case as started or locked, and plays the change from the one to the
 * other. Both ways of setting it up also put the machine, the callback, the button and the
 * containers in order, so nothing of these is left from an earlier use. A press does no more than
 * run the callback that came with a started case. Unlocking is for show: it leaves the button and
 * the callback as the locked tab had them, so the tab still takes no press.
 */
#include "game/story/cases/CaseFileSelectionItem.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora {

using Model::CaseProgressionModel;

DESCRIBE(CaseFileSelectionItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_animator, _button, _unlockedContainer, _lockedContainer, _inactiveFrame, _activeFrame,
                         _inactiveSelected, _activeSelected, _caseFileNameText, _lockedCaseFileNameText,
                         _difficultyText, _statusText)
        .FIELDS(_targetsContainer, _targetsCompleted)
        .HANDLERS(OnClick);
}

namespace {

constexpr Engine::ParameterId c_anmLocked = "Locked";
constexpr Engine::ParameterId c_anmUnlockAnim = "Unlock";

}  // namespace

void CaseFileSelectionItem::InitUnlocked(const CaseProgressionModel& started, bool isSelected, Action<> onSelected) {
    _animator->SetBool(c_anmLocked, false);
    // An unlocking that was requested but not yet played would otherwise still be pending.
    _animator->ResetTrigger(c_anmUnlockAnim);
    _caseSelectedCallback = std::move(onSelected);
    _button->SetInteractable(true);
    _lockedContainer->SetActive(false);
    _unlockedContainer->SetActive(true);
    ShowNumber(started.CaseId);

    // A closed case below the highest difficulty is offered at the next one, so one closed at 0
    // shows 1. At the highest there is nothing further, and it shows the difficulty it was closed
    // at.
    if (!started.CaseClosed) {
        ShowState("LOC_CASE_STATUS_INVESTIGATING", started.Difficulty);
    } else if (started.Difficulty < CaseProgressionModel::MaxDifficulty) {
        ShowState("LOC_CASE_STATUS_AVAILABLE", started.Difficulty + 1);
    } else {
        ShowState("LOC_CASE_STATUS_COMPLETED", started.Difficulty);
    }
    ShowFrame(true, !started.CaseClosed, isSelected);

    // A mark for each target met and each still to come, as in the row of targets: a route chosen after the first
    // target lists only its own.
    const int32_t done = started.CompletedMissions.Count();
    // With two missions completed and three targets remaining, five marks show, and two of them
    // are marked as dealt with.
    UXHelpers::ShowFirst(_targetsContainer, done + started.GetRemainingTargetIds(Game().Content()).Count());
    UXHelpers::ShowFirst(_targetsCompleted, done);
}

void CaseFileSelectionItem::InitLocked(int32_t caseId) {
    _animator->SetBool(c_anmLocked, true);
    _animator->ResetTrigger(c_anmUnlockAnim);
    _caseSelectedCallback = {};
    _button->SetInteractable(false);
    _unlockedContainer->SetActive(false);
    _lockedContainer->SetActive(true);
    ShowNumber(caseId);
    ShowFrame(false, false, false);
}

// Expects a tab set up by InitLocked, which has put down the four frames; so only the two for an
// open, chosen case need raising here.
void CaseFileSelectionItem::UnlockCase() {
    _animator->SetTrigger(c_anmUnlockAnim);
    _animator->SetBool(c_anmLocked, false);
    ShowState("LOC_CASE_STATUS_INVESTIGATING", 0);
    UXHelpers::ShowFirst(_targetsContainer, 0);
    UXHelpers::ShowFirst(_targetsCompleted, 0);
    _activeFrame->SetActive(true);
    _activeSelected->SetActive(true);
}

void CaseFileSelectionItem::OnClick() {
    // A locked tab has an empty callback.
    if (_caseSelectedCallback) _caseSelectedCallback();
}

// Both labels get the number, padded to two digits: case 7 reads "07".
void CaseFileSelectionItem::ShowNumber(int32_t caseId) {
    _caseFileNameText->SetText(Format("{0:D2}", caseId));
    _lockedCaseFileNameText->SetText(_caseFileNameText->Text());
}

void CaseFileSelectionItem::ShowState(std::string_view statusKey, int32_t difficulty) {
    _statusText->SetText(Texts().GetText(statusKey));
    _difficultyText->SetText(Texts().GetCaseFileDifficulty(difficulty));
}

// At most one frame and its matching selection show. A closed case that is chosen gets the
// inactive pair, an open one that is not chosen just the active frame.
void CaseFileSelectionItem::ShowFrame(bool isStarted, bool isOpen, bool isSelected) {
    _inactiveFrame->SetActive(isStarted && !isOpen);
    _activeFrame->SetActive(isStarted && isOpen);
    _inactiveSelected->SetActive(isStarted && !isOpen && isSelected);
    _activeSelected->SetActive(isStarted && isOpen && isSelected);
}

}  // namespace Velmora
