// What the case files show.
#include "game/story/cases/CaseProgressionPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/map/MapPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/cases/CaseFileSelectionPanel.h"
#include "game/story/cases/CaseProgressionReport.h"
#include "game/story/cases/CaseTargetItem.h"
#include "game/story/radio/CaseFileSelectionPopupCassunCalling.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

using namespace Engine;
using Model::CaseProgressionModel;
using enum CaseProgressionModel::CaseStatus;

DESCRIBE(CaseProgressionPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_caseFileSelectionPanel, _caseActiveRoot, _caseInActiveRoot, _title, _caseDetails, _report,
                         _targetsRoot, _targetPrefab, _detailedTarget, _intelBarRoot, _intelAmountText, _intelBarFill)
        .REQUIRED_FIELDS(_statusInfoText, _missionProgressTip, _nextCaseText, _actionButton, _switchCaseButton,
                         _nextDifficultyButton, _cassunCallingContainer, _animator, _blocker)
        .HANDLERS(OnButtonClicked, OnActionButtonClicked, OnSwitchCaseClicked, OnPlayNextDifficultyButtonClicked,
                  ShowNewTargetAnimation, ShowNewCaseAnimation);
}

void CaseProgressionPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // The street's camera stays off while the popup is open, and OnClose decides whether it comes
    // back.
    if (const auto camera = MainCamera::Instance()) camera->Disable();
    ShowCurrentCase();
    Game().NotifyUIReady(this);
}

void CaseProgressionPopup::OnClose() {
    // A map that lies underneath still hides the street.
    if (const auto camera = MainCamera::Instance(); camera && !Popups().IsOpen<MapPopup>()) camera->Enable();
    AnimatedPopup::OnClose();
}

void CaseProgressionPopup::Close() {
    AnimatedPopup::Close();
    // The HUD's case button may be out of date after what was done here. Without a cached HUD
    // there is nothing to update.
    if (const auto hud = Popups().GetFromCache<StreetHUD>()) hud->UpdateCaseButton();
}

// Clears before subscribing, so that no earlier case stays up while the container is still
// loading.
void CaseProgressionPopup::ShowCurrentCase() {
    Clear();
    const auto show = [this](const Shared<Model::CaseContainerModel>& cases) {
        _caseContainerModel = cases;
        SetCase(cases->GetCurrentCase());
    };
    Game().SubscribeToModelLoading(Game().VelmoraModel->CaseContainerDynamic, Bind(this, show));
}

void CaseProgressionPopup::Clear() {
    // The beat goes before the tabs, since the end of a case waits on the animator of one of them.
    StopBeat();
    _caseFileSelectionPanel->Clear();
    _caseActiveRoot->SetActive(false);
    _caseInActiveRoot->SetActive(false);
}

// Also the callback of the tabs. The case is taken by value, so this call keeps its own share of
// it while Clear destroys the tabs, the pressed one among them. Null means that there is no
// current case, and then only the inactive root shows.
void CaseProgressionPopup::SetCase(Shared<CaseProgressionModel> caseToShow) {
    Clear();
    _caseToShow = std::move(caseToShow);
    (_caseToShow ? _caseActiveRoot : _caseInActiveRoot)->SetActive(true);
    // The methods below read _caseToShow without a check and rely on this return.
    if (!_caseToShow) return;

    ShowHeading();
    ShowIntel();
    ShowButtons();
    SetupTargets(true);
    _report->Show(*_caseToShow, _caseToShow->Status != MissionJustCompleted);
    _caseFileSelectionPanel->Show(_caseContainerModel, *_caseToShow, Bind(this, &CaseProgressionPopup::SetCase));
    // Comes last, because a beat changes the target items, buttons and tabs that the lines above
    // have set up.
    StartBeat();
}

// Exactly the required amount is enough: 30 of 30 lacks nothing, 29 of 30 does.
bool CaseProgressionPopup::LacksIntel() const {
    return _caseToShow->Intel < _caseToShow->GetNextIntelRequirement(Game().Content());
}

void CaseProgressionPopup::ShowHeading() {
    _title->SetText(Texts().GetCaseFileTitle(_caseToShow->CaseId));
    _caseDetails->SetText(Texts().GetText("LOC_CASE_CURRENT_DETAIL{Id}{Difficulty}", _caseToShow->CaseId,
                                          Texts().GetCaseFileDifficulty(_caseToShow->Difficulty)));
}

void CaseProgressionPopup::ShowIntel() {
    const int32_t intel = _caseToShow->Intel, required = _caseToShow->GetNextIntelRequirement(Game().Content());
    _intelBarRoot->SetActive(!_caseToShow->CaseClosed && required > 0);
    // The label stands first although it is the last argument, followed by the amounts, such as
    // 15/60.
    _intelAmountText->SetText(Format("{2}: {0}/{1}", intel, required, Texts().GetText("LOC_INTEL")));
    // Those amounts fill a quarter of the bar. A requirement of zero counts as full, which also
    // avoids dividing by it.
    _intelBarFill->SetFillAmount(required > 0 ? float(intel) / float(required) : 1);

    _statusInfoText->SetText(Texts().GetText(LacksIntel()              ? "LOC_CASEFILES_STATUS_GATHER_INTEL"
                                             : _caseToShow->CaseClosed ? "LOC_CASEFILES_STATUS_CASE_CLOSED"
                                                                       : "LOC_CASEFILES_STATUS_TARGET_LOCATED"));
}

// Run again at the end of a case, after its news has been told. An open case gets the action
// button if it is the current one and the switch button if not; a closed one can only offer the
// replay.
void CaseProgressionPopup::ShowButtons() {
    const CaseProgressionModel& shown = *_caseToShow;
    const bool isCurrent = shown.CaseId == _caseContainerModel->CurrentCaseId;
    const bool hasNews = shown.Status == MissionJustCompleted;
    const bool canAct = !shown.CaseClosed && isCurrent;
    // A closed case begins again one difficulty higher, unless its command would refuse that.
    const bool canReplay = shown.CaseClosed && !Game().Check<Model::SelectCaseCommand>(
                                                   shown.CaseId, _caseContainerModel, Game().VelmoraModel->Cashier);

    // While a win is news this button stays down, and the beat for the completed mission raises
    // it.
    _actionButton->Owner().SetActive(canAct && !hasNews);
    _actionButton->SetText(Texts().GetText(LacksIntel() ? "LOC_CASE_PROGRESSION_ACTION_GATHER_INFO"
                                                        : "LOC_CASE_PROGRESSION_ACTION_ENGAGE_TARGET"));
    _missionProgressTip->Owner().SetActive(canAct && LacksIntel());
    _nextCaseText->Owner().SetActive(canAct && !LacksIntel());
    _switchCaseButton->Owner().SetActive(!shown.CaseClosed && !isCurrent);
    _nextDifficultyButton->Owner().SetActive(canReplay && !hasNews);
    // The next difficulty is looked up only if the command would accept the replay.
    if (canReplay) {
        _nextDifficultyButton->SetText(
            Texts().GetText("LOC_CASE_REPLAY{difficulty}", Texts().GetCaseFileDifficulty(shown.Difficulty + 1)));
    }
}

// Lays out the row: completed missions first, then the remaining targets, the first of which is
// current. Right after a win that led to a new route, the old route is shown if the caller allows
// it, so that the beat can play on the old targets before ChangeRoute calls this again with false.
void CaseProgressionPopup::SetupTargets(bool showPreviousRouteIfAvailable) {
    const CaseProgressionModel& shown = *_caseToShow;
    const bool isPrevious = showPreviousRouteIfAvailable && shown.NewRouteSelected();
    const auto remaining =
        isPrevious ? *shown.PreviousRouteRemainingTargets : shown.GetRemainingTargetIds(Game().Content());
    const auto revealed = isPrevious ? *shown.PreviousRouteRevealedTargets : shown.RevealedTargets.ValueOr(shown.Route);
    // The ids count from one and the revealed positions from zero. With a current mission id of 3
    // the first remaining target is revealed if the list contains 2, the next if it contains 3.
    const int32_t firstIndex = (isPrevious ? shown.PreviousRouteCurrentMissionId : shown.CurrentMissionId) - 1;

    // Items are hidden and kept for the next layout, not destroyed.
    for (const auto& item : _targets) item->Owner().SetActive(false);
    _lastTargetItem = _currentTargetItem = nullptr;

    const int32_t total = shown.CompletedMissions.Count() + remaining.Count();
    int32_t position = 0;
    for (const Model::CompletedStoryMission& mission : shown.CompletedMissions) {
        _lastTargetItem = GetTargetItem(position++);
        // The position has already moved on, so it equals the total just for the last item: with
        // two completed and three remaining, that is the fifth.
        _lastTargetItem->Init(mission.TargetId, {.Revealed = true, .Status = mission.Conclusion}, position == total);
    }
    for (int32_t i = 0; i < remaining.Count(); ++i) {
        const Handle<CaseTargetItem> item = GetTargetItem(position++);
        item->Init(remaining[i], {.Revealed = revealed.Contains(firstIndex + i), .IsCurrent = i == 0},
                   position == total);
        if (i == 0) _currentTargetItem = item;
    }

    // An open case details its current target. A closed one, or one with no targets left, details
    // the last completed; if there is neither, the detail is left as it is.
    if (const auto item = _currentTargetItem && !shown.CaseClosed ? _currentTargetItem : _lastTargetItem) {
        ShowDetailedTarget(*item);
    }
}

Handle<CaseTargetItem> CaseProgressionPopup::GetTargetItem(int32_t position) {
    // Adding puts the item at the end, which is the right place only because SetupTargets asks for
    // positions one after another from zero.
    if (!_targets.HasIndex(position)) _targets.Add(Instantiate(_targetPrefab, _targetsRoot.Get()));
    return _targets[position];
}

void CaseProgressionPopup::ShowDetailedTarget(const CaseTargetItem& item) {
    ShowDetailedTarget(item.TargetId(), item.Revealed(), item.Status());
}

void CaseProgressionPopup::ShowDetailedTarget(const std::string& targetId, bool revealed,
                                              Model::SuspectConclusion conclusion) {
    // The detail stands alone, so it is set up as the last of its row.
    _detailedTarget->Init(targetId, {.Revealed = revealed, .Status = conclusion}, true);
}

}  // namespace Velmora
