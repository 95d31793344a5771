// How the case files break their news.
#include "engine/animation/ClipPlayer.h"
#include "engine/routines/Routine.h"
#include "game/shell/GameManager.h"
#include "game/story/cases/CaseFileSelectionItem.h"
#include "game/story/cases/CaseFileSelectionPanel.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/cases/CaseTargetItem.h"
#include "game/story/radio/CaseFileSelectionPopupCassunCalling.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/UXHelpers.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

using namespace Engine;
using CaseStatus = Model::CaseProgressionModel::CaseStatus;

namespace {

constexpr const char* c_revealSound = "SFX_GeneralFX_CaseFileFlow_NewTargetReveal";
constexpr const char* c_clearedSound = "SFX_GeneralFX_CaseFileFlow_TargetCleared";
constexpr const char* c_nextTargetSound = "SFX_GeneralFX_CaseFileFlow_SmallIconNextTargetRedSquare";

/// For the player to see how things stood.
constexpr float c_secondsBeforeNews = 0.6f;
/// Until a banner covers what changes under it.
constexpr float c_secondsUnderBanner = 0.6f;

Routine Proclaim(Handle<ClipPlayer> banner, Action<> whileCovered = {}) {
    banner->Owner().SetActive(true);
    co_await Seconds(c_secondsUnderBanner);
    if (whileCovered) whileCovered();
    co_await While([banner] { return banner->IsPlaying(); });
    banner->Owner().SetActive(false);
}

}  // namespace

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

void CaseProgressionPopup::StopBeat() {
    _beat.Stop();
    _blocker->SetActive(false);
    _cassunCallingContainer->Owner().SetActive(false);
    _changeRouteBanner->Owner().SetActive(false);
    _endCaseBanner->Owner().SetActive(false);
}

Routine CaseProgressionPopup::Undisturbed(Routine beat) {
    _blocker->SetActive(true);
    co_await std::move(beat);
    _blocker->SetActive(false);
}

Routine CaseProgressionPopup::ShowCassunCall() {
    const bool revealsTarget = _currentTargetItem && _caseToShow->TargetIdJustRevealed != -1;
    if (revealsTarget) {
        _currentTargetItem->ForceStatus({.Revealed = false, .IsCurrent = true});
        ShowDetailedTarget(*_currentTargetItem);
    }
    co_await _cassunCallingContainer->Play(_caseToShow, CassunCallType::GotFullIntel);
    UpdateCaseStatus();
    co_await _cassunCallingContainer->Leave();

    if (revealsTarget) ShowNewTargetAnimation(c_revealSound);
    if (!FTUEManager::Instance()->ShouldCheckForFTUEOnUpdateCaseStatus()) Game().CheckAndDisplayFTUE();
}

Routine CaseProgressionPopup::ShowMissionCompletedAnimation() {
    if (_currentTargetItem) _currentTargetItem->ForceStatus({.Revealed = _currentTargetItem->Revealed()});
    if (_lastTargetItem) {
        _lastTargetItem->ForceStatus({.Revealed = true, .IsCurrent = true});
        ShowDetailedTarget(*_lastTargetItem);
        co_await Seconds(c_secondsBeforeNews);

        _lastTargetItem->RestoreStatus();
        ShowDetailedTarget(*_lastTargetItem);
        UXHelpers::PlaySound(c_clearedSound);
        _lastTargetItem->Stamp();
        co_await _detailedTarget->Stamp();
        co_await Seconds(c_secondsBeforeNews);
    }

    if (_caseToShow->NewRouteSelected()) co_await ChangeRoute();
    if (_currentTargetItem) ShowNewTargetAnimation(c_nextTargetSound);
    UpdateCaseStatus();
    ShowButtons();
}

Routine CaseProgressionPopup::ChangeRoute() {
    return Proclaim(_changeRouteBanner, Bind(this, [this] {
                        SetupTargets(false);
                        if (_currentTargetItem)
                            _currentTargetItem->ForceStatus({.Revealed = _currentTargetItem->Revealed()});
                    }));
}

void CaseProgressionPopup::ShowNewTargetAnimation(const std::string& sound) {
    _currentTargetItem->RestoreStatus();
    ShowDetailedTarget(*_currentTargetItem);
    _currentTargetItem->Flash();
    _detailedTarget->Flash();
    UXHelpers::PlaySound(sound);
}

Routine CaseProgressionPopup::ShowEndOfCaseAnimation() {
    co_await Seconds(c_secondsBeforeNews);
    UXHelpers::PlaySound(c_clearedSound);
    co_await Proclaim(_endCaseBanner);

    if (const Handle<CaseFileSelectionItem> next = _caseFileSelectionPanel->RevealFirstLockedCase()) {
        UXHelpers::PlaySound(c_revealSound);
        co_await next->UnlockCase();
        co_await _cassunCallingContainer->Play(_caseToShow, CassunCallType::CaseCompleted);
        if (StartNextCase()) co_return;
        co_await _cassunCallingContainer->Leave();
    }
    UpdateCaseStatus();
    ShowButtons();
}

bool CaseProgressionPopup::StartNextCase() {
    const int32_t next = _caseToShow->CaseId + 1;
    if (!_caseContainerModel->CanSelect(next)) return false;

    UpdateCaseStatus();
    SelectCase(next);
    Close();
    return true;
}

void CaseProgressionPopup::UpdateCaseStatus() const {
    if (_caseToShow->Status != CaseStatus::None) {
        Game().Execute<Model::SetupCaseStatusCommand>(_caseContainerModel, CaseStatus::None);
    }
    Game().CheckAndDisplayFTUE();
}

}  // namespace Velmora
