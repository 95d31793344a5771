#include "game/story/cases/CaseFileSelectionItem.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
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
        .REQUIRED_FIELDS(_animator, _unlockedContainer, _lockedContainer, _activeFrame, _selection, _caseFileNameText,
                         _lockedCaseFileNameText, _difficultyText, _statusText)
        .FIELDS(_targetsContainer, _targetsCompleted)
        .HANDLERS(OnClick);
}

namespace {

constexpr Engine::ParameterId c_anmLocked = "Locked";
constexpr Engine::ParameterId c_anmUnlockAnim = "Unlock";

}  // namespace

void CaseFileSelectionItem::InitUnlocked(const CaseProgressionModel& started, bool isSelected, Action<> onSelected) {
    _animator->SetBool(c_anmLocked, false);
    _animator->ResetTrigger(c_anmUnlockAnim);
    _caseSelectedCallback = std::move(onSelected);
    _lockedContainer->SetActive(false);
    ShowNumber(started.CaseId);

    if (!started.CaseClosed) {
        ShowState("LOC_CASE_STATUS_INVESTIGATING", started.Difficulty, true, isSelected);
    } else if (started.Difficulty < CaseProgressionModel::MaxDifficulty) {
        ShowState("LOC_CASE_STATUS_AVAILABLE", started.Difficulty + 1, false, isSelected);
    } else {
        ShowState("LOC_CASE_STATUS_COMPLETED", started.Difficulty, false, isSelected);
    }

    // A mark for each target met and each still to come, as in the row of targets: a route chosen after the first
    // target lists only its own.
    const int32_t done = started.CompletedMissions.Count();
    UXHelpers::ShowFirst(_targetsContainer, done + started.GetRemainingTargetIds(Game().Content()).Count());
    UXHelpers::ShowFirst(_targetsCompleted, done);
}

void CaseFileSelectionItem::InitLocked(int32_t caseId) {
    _animator->SetBool(c_anmLocked, true);
    _animator->ResetTrigger(c_anmUnlockAnim);
    _unlockedContainer->SetActive(false);
    _lockedContainer->SetActive(true);
    ShowNumber(caseId);
}

void CaseFileSelectionItem::UnlockCase() {
    _animator->SetTrigger(c_anmUnlockAnim);
    _animator->SetBool(c_anmLocked, false);
    ShowState("LOC_CASE_STATUS_INVESTIGATING", 0, true, true);
    UXHelpers::ShowFirst(_targetsContainer, 0);
}

void CaseFileSelectionItem::OnClick() {
    if (_caseSelectedCallback) _caseSelectedCallback();
}

void CaseFileSelectionItem::ShowNumber(int32_t caseId) {
    _caseFileNameText->SetText(Format("{0:D2}", caseId));
    _lockedCaseFileNameText->SetText(_caseFileNameText->Text());
}

void CaseFileSelectionItem::ShowState(std::string_view statusKey, int32_t difficulty, bool isOpen, bool isSelected) {
    _unlockedContainer->SetActive(true);
    _statusText->SetText(Texts().GetText(statusKey));
    _difficultyText->SetText(Texts().GetCaseFileDifficulty(difficulty));
    _activeFrame->SetActive(isOpen);
    _selection->SetActive(isSelected);
}

}  // namespace Velmora
