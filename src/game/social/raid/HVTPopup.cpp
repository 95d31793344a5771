/*
 * Shows one raid and offers the action that fits its state, from starting it to claiming rewards
 * or clearing it away. Init starts a routine that waits for the raid's model, subscribes to its
 * health and draws the view. CurrentPhase derives the state from the model and the clock, while
 * _shownPhase remembers what was last drawn, so OnUpdate redraws everything only when needed. A
 * single button serves all phases, so OnStartClick has to agree with the caption chosen in
 * UpdateStartButton. _waiting holds the running routine, be it the wait for the model or a claim.
 */
#include "game/social/raid/HVTPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialPopup.h"
#include "game/social/raid/HVTGoalItem.h"
#include "game/social/raid/HVTLeaderboardPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/TransitionPopup.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/MissionRules.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/social/SocialMissionsModel.h"

namespace Velmora {
namespace {

using namespace Model;

/// How long a claim waits for the service's reply.
constexpr float c_replySeconds = 5;

int64_t Now() {
    return Game().Pipeline->Time();
}

Guid Me() {
    return Game().Pipeline->PublicId();
}

}  // namespace

DESCRIBE(HVTPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_missionView, _targetImage, _targetName, _targetHealth, _targetHealthBar, _timeLeft,
                         _attemptsLeft)
        .REQUIRED_FIELDS(_startButton, _startButtonLabel, _missionGoalContainer, _missionGoalTemplate, _statusInfo,
                         _missionFailedIndicator)
        .HANDLERS(OnStartClick, OnClickShowTop, OnCloseClick);
}

void HVTPopup::Init(Guid missionId, Action<bool> popupClosedCallback) {
    Clear();
    // Hidden until the model is there, as the view may still hold the raid of an earlier Init.
    _missionView->SetActive(false);
    _closedCallback = std::move(popupClosedCallback);
    _waiting = StartRoutine(WaitForModel(missionId));
}

// Asks the controller once a frame until it returns a raid or Clear stops the routine. Meanwhile
// _mission is null, which OnUpdate, OnStartClick and OnClickShowTop check before doing anything.
Engine::Routine HVTPopup::WaitForModel(Guid id) {
    while (!(_mission = Game().SocialMissionsController->GetHVTMission(id))) co_await Engine::NextFrame();
    _missionId = id;
    _mission->HealthChanged.Add(this, &HVTPopup::OnHealthChanged);
    _missionView->SetActive(true);
    UpdateVisuals();
}

void HVTPopup::Clear() {
    // Stopped before the raid is released, so the routine cannot set _mission or subscribe again
    // afterwards.
    _waiting.Stop();
    if (const auto mission = std::exchange(_mission, {})) mission->HealthChanged.RemoveAll(this);
}

void HVTPopup::OnClose() {
    Clear();
}

HVTPopup::Phase HVTPopup::CurrentPhase() const {
    if (!_mission->IsStarted()) return Phase::NotStarted;
    // Asked before HasFailed, so a raid that was won stays Completed whatever the clock says.
    if (_mission->IsCompleted()) return Phase::Completed;
    if (!_mission->HasFailed(Now())) return Phase::Running;
    return IsPastClearDelay() ? Phase::Failed : Phase::WaitingForResults;
}

/// On either side of the end, so that a raid that was won early can be cleared at once.
bool HVTPopup::IsPastClearDelay() const {
    // Times are in milliseconds and the setting is in seconds. With a delay of, say, 60 seconds, a
    // raid whose end is 90 seconds away in either direction has a gap of 90000 against 60000 and
    // passes; at 30 seconds it does not.
    const double gap = std::abs(double(_mission->StartTime) + double(_mission->Duration) - double(Now()));
    return Social::Config().HVTClearDelaySec * 1000.0 <= gap;
}

bool HVTPopup::IsOver() const {
    // Not the same as the phase: a completed raid is over for this player once nothing is left to
    // claim, so the Completed phase can offer either a claim or just closing.
    return _mission->HasFailed(Now()) || (_mission->IsCompleted() && !_mission->HasRewardsToClaim(Me()));
}

void HVTPopup::UpdateVisuals() {
    // Must come first, because the clock, the button and the goals drawn below read _shownPhase
    // instead of working it out again.
    _shownPhase = CurrentPhase();
    _missionFailedIndicator->SetActive(_shownPhase == Phase::Failed);
    _statusInfo->SetText({});
    if (_shownPhase == Phase::Failed) _statusInfo->SetText(Texts().GetText("LOC_UI_HVT_FAIL_INFO"));
    if (_shownPhase == Phase::WaitingForResults) _statusInfo->SetText(Texts().GetText("LOC_UI_HVT_WAITING_RESULTS"));

    // Only the first target is shown; with none, the picture and the name stay as they were.
    if (!_mission->Targets.empty()) {
        const std::string visualId = CharacterHelpers::GetCharacterVisualId(_mission->Targets[0].CharacterID);
        CharacterRosterIconHolder::AsyncSetIcon(_targetImage, visualId);
        _targetName->SetText(Texts().GetText("LOC_UI_HVT_LEADER{leader}", Texts().GetCharacterName(visualId)));
    }
    _attemptsLeft->SetText(Texts().GetText("LOC_UI_HVT_ATTEMPTS{current}{max}", _mission->GetRemainingAttempts(Me()),
                                           _mission->MaxAttempts));
    OnHealthChanged();
    UpdateTimeLeft();
    UpdateStartButton();
    UpdateGoals();
}

void HVTPopup::OnHealthChanged() {
    const FixedPoint health = _mission->GetCurrentHealth(), max = _mission->GetMaxHealth();
    _targetHealth->SetText(Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", health.ToInt32(), max.ToInt32()));
    // A maximum of zero gives an empty bar and skips the division; 250 of 1000 gives 0.25.
    _targetHealthBar->SetFillAmount(max.ToDouble() > 0 ? float((health / max).ToDouble()) : 0);
}

void HVTPopup::UpdateTimeLeft() {
    switch (_shownPhase) {
        case Phase::Failed: return _timeLeft->SetText(Texts().GetText("LOC_UI_LABEL_MISSION_FAILED"));
        case Phase::WaitingForResults: return _timeLeft->SetText({});
        default: return _timeLeft->SetText(UXHelpers::FormatTime(_mission->TimeRemaining(Now())));
    }
}

void HVTPopup::UpdateStartButton() {
    const auto show = [this](std::string_view captionKey, bool interactable) {
        _startButtonLabel->SetText(Texts().GetText(captionKey));
        _startButton->SetInteractable(interactable);
    };
    // The raid's answer pays by the start rule of every battle.
    const bool canAfford =
        !Velmora::Model::StartCostRefusal(*Game().VelmoraModel->Cashier, _mission->CostType, _mission->Cost, Now());
    if (_shownPhase == Phase::NotStarted) return show("LOC_UI_MISSION_START", canAfford);
    // Tested before Completed, so a won raid with nothing left to claim gets the close caption,
    // and one that reaches the next test still has rewards waiting.
    if (IsOver()) return show("LOC_UI_BUTTON_CLOSE", true);
    if (_shownPhase == Phase::Completed) return show("LOC_UI_BUTTON_CLAIM", true);
    show("LOC_UI_BUTTON_CHOOSE_TEAM", canAfford && _mission->GetRemainingAttempts(Me()) > 0);
}

void HVTPopup::UpdateGoals() {
    _missionGoalContainer->DestroyChildren();
    // Cleared together with the rows, so that no handle to a destroyed row remains and position i
    // in the list is goal i again.
    _goalItems.clear();
    for (int i = 0; i < _mission->MissionsGoals.Count(); ++i) {
        _goalItems.Add(Instantiate(_missionGoalTemplate, _missionGoalContainer.Get()));
        // The index is captured by value, since the callback runs long after the loop variable is
        // gone.
        _goalItems.back()->Init(_mission, i, _shownPhase == Phase::Failed, [this, i] { ExpandGoal(i); });
    }
}

void HVTPopup::ExpandGoal(int index) {
    // Called when a narrow row is tapped. Rows already at their target width ignore the call, so
    // it can go to all of them.
    for (int i = 0; i < _goalItems.Count(); ++i) i == index ? _goalItems[i]->Expand() : _goalItems[i]->Shrink();
}

void HVTPopup::OnUpdate() {
    if (!_mission || !_mission->IsStarted()) return;
    // A start while the popup is open moves only the clock; the popup is drawn again once the raid has ended, and
    // again once a failure is final.
    const Phase phase = CurrentPhase();
    if (phase == Phase::Running) return UpdateTimeLeft();
    if (phase != _shownPhase) UpdateVisuals();
}

void HVTPopup::OnStartClick() {
    if (!_mission) return;
    const bool isCreator = _mission->Creator == Me();
    if (IsOver()) {
        // Within the clear delay the press only closes the popup and leaves the raid in place.
        if (IsPastClearDelay()) {
            Game().Execute<ClearHVTMissionCommand>(Game().VelmoraModel->SocialMissonsModelDynamic, _missionId,
                                                   isCreator);
        }
        OnCloseClick();
    } else if (_mission->IsCompleted()) {
        // Keeps a second press from starting another claim while this one waits; the redraw in
        // CollectRewards sets the button again.
        _startButton->SetInteractable(false);
        // Kept in _waiting so that closing the popup stops the claim routine too.
        _waiting = StartRoutine(CollectRewards());
    } else if (_mission->IsStarted() || isCreator) {
        // Before the start only the creator gets this far; for anyone else the press does nothing.
        OpenOnTop<TeamSelectionPopup3D>([raid = _mission](TeamSelectionPopup3D& popup) { popup.Init(raid); });
    }
}

/// The goals know their rewards by the creator's ids, so what is shown is what the reply has given this player.
Engine::Routine HVTPopup::CollectRewards() {
    const Shared<VelmoraModel> root = Game().VelmoraModel;
    // Noted before the command runs, so entries the player already had are left out: with 1 and 2
    // available before and 1, 2 and 3 after, only 3 is shown.
    const auto givenBefore =
        root->Cashier->RewardEntries.Where([](const auto& entry) { return entry->AvailableToPlayer; })
            .Select([](const auto& entry) { return entry->Id; });
    // Searches afresh at each call, because the entries can change while the routine waits. The
    // captured references outlast each co_await, as the locals live in the coroutine's frame.
    const auto newlyGiven = [&] {
        return root->Cashier->RewardEntries.Where(
            [&](const auto& entry) { return entry->AvailableToPlayer && !givenBefore.Contains(entry->Id); });
    };

    Game().Execute<CollectHVTMissionCommand>(_missionId, root->SocialMissonsModelDynamic, root->Cashier);
    // Waits for both signs, since the reward popup needs the new entries as well as the claim
    // being settled.
    const auto isAnswered = [&] { return !_mission->HasRewardsToClaim(Me()) && !newlyGiven().empty(); };
    // Checks before the first wait, so an answer that is already there costs no frame.
    for (float waited = 0; !isAnswered() && waited < c_replySeconds; waited += Engine::Time::Delta()) {
        co_await Engine::NextFrame();
    }

    // A collect that the service never answers leaves the rewards to claim, and the button to claim them again.
    UpdateVisuals();
    if (_mission->HasRewardsToClaim(Me())) co_return;
    // The list is made while the lambda is created, so the popup receives the entries themselves
    // and no reference to this routine's locals.
    OpenOnTop<RewardPopup>([entries = newlyGiven()](RewardPopup& popup) { popup.Init(entries); });
}

void HVTPopup::OnClickShowTop() {
    if (_mission) OpenOnTop<HVTLeaderboardPopup>([raid = _mission](HVTLeaderboardPopup& popup) { popup.Init(raid); });
}

void HVTPopup::OnCloseClick() {
    TransitionPopup::Outro<HVTPopup>(Bind(this, &HVTPopup::Close));
    // The callback is taken out before it is called, so a second press on close does not run it
    // again.
    if (const auto callback = std::exchange(_closedCallback, {})) callback(false);
}

}  // namespace Velmora
