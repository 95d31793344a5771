#include "game/story/cases/CaseFileSelectionItem.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora {

using Model::CaseProgressionModel;

DESCRIBE(CaseFileSelectionItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_unlockAnimation, _unlockedContainer, _lockedContainer, _activeFrame, _selection,
                         _caseFileNameText, _lockedCaseFileNameText, _difficultyText, _statusText)
        .FIELDS(_targetsContainer, _targetsCompleted)
        .HANDLERS(OnClick);
}

void CaseFileSelectionItem::InitUnlocked(const CaseProgressionModel& started, bool isSelected, Action<> onSelected) {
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

    // The targets dealt with before a change of route are not among those of the new one.
    const int32_t done = started.CompletedMissions.Count();
    UXHelpers::ShowFirst(_targetsContainer, done + started.GetRemainingTargetIds(Game().Content()).Count());
    UXHelpers::ShowFirst(_targetsCompleted, done);
}

void CaseFileSelectionItem::InitLocked(int32_t caseId) {
    _unlockedContainer->SetActive(false);
    _lockedContainer->SetActive(true);
    ShowNumber(caseId);
}

Engine::Wait CaseFileSelectionItem::UnlockCase() {
    ShowState("LOC_CASE_STATUS_INVESTIGATING", 0, true, true);
    UXHelpers::ShowFirst(_targetsContainer, 0);
    _unlockAnimation->Play();
    return Engine::While([animation = _unlockAnimation] { return animation && animation->IsPlaying(); });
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
