/*
 * Runs the timed-mission face from the offer to the collected rewards. `InitAreaOfInterest` sets
 * the mission and the map, `UpdateVisuals` draws the whole face, and `OnUpdate` then refreshes
 * just the countdown part. `NextAction` decides both what is shown and what a click does, so the
 * two follow the model rather than a state kept here. `_isClaiming` spans the reward animation,
 * whose end leads to `RewardsCollected`; that closes the panel, first handing the mission to the
 * map if there is an escalation to show.
 */
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/map/MapPopup.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionActions.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/timed/TimedMissionProgress.h"

namespace Velmora {
namespace {

using Escalation = Model::TimedMissionProgress::EscalationTypes;
using TimedMissionActions::Step;

// In milliseconds, like the remaining time it is compared with, whereas the constant below counts
// seconds.
constexpr int64_t c_minute = 60'000;

constexpr int64_t c_secondsPerDay = 86'400;

/// Hours and minutes within the day, and seconds in the last minute.
std::string FormatCountdown(int64_t remaining) {
    if (remaining < c_minute) return UXHelpers::FormatTime(remaining);
    // Whole days drop out: 90,000,000 ms is 90,000 s, which leaves 3,600 and reads "01:00".
    // Seconds are cut, not rounded, so 119,999 ms reads "00:01".
    const int64_t seconds = remaining / 1000 % c_secondsPerDay;
    return Format("{0:D2}:{1:D2}", seconds / 3600, seconds % 3600 / 60);
}

bool HasEscalationToShow(const Model::TimedMissionProgress& mission) {
    if (mission.EscalationType == Escalation::None) return false;
    // Underfire has its own killswitch; any other type but None falls under the HVT one, and so
    // would a newly added type.
    return !IsKillswitched(mission.EscalationType == Escalation::Underfire ? GameFeature::UnderFire : GameFeature::HVT);
}

}  // namespace

void MapInfoPopup::InitAreaOfInterest(Shared<Model::TimedMissionProgress> mission, Action<bool> closedCallback,
                                      Handle<MapPopup> map) {
    // The title is a fixed text that names the mission by its reference id.
    ShowFace(_timedMission, Format("Area of Interest: {0}", mission->RefId), std::move(closedCallback));
    _timedMissionAvailableTime->SetText(UXHelpers::FormatTime(mission->Duration));
    GenericIconHolder::AsyncSetCurrencyIcon(_speedupIcon, Model::GetConfig(Game().Content()).TimedMissionRushCostType);

    // Set after `ShowFace`, which clears the mission, and before `UpdateVisuals`, which returns at
    // once without one. The lines above still read `mission`, so it can't be moved away earlier.
    _timedMissionProgress = std::move(mission);
    _mapPopup = std::move(map);
    UpdateVisuals();
}

void MapInfoPopup::UpdateVisuals() {
    // The team screen holds this method as a callback, so a call can come after the panel has
    // turned to another face.
    if (!_timedMissionProgress) return;
    _timedMissionAvailable->SetActive(!_timedMissionProgress->IsStarted);
    _timedMissionInProgress->SetActive(_timedMissionProgress->IsStarted);
    _timedMissionRewardsHolder->SetRewards(TimedMissionActions::ShownRewards(*_timedMissionProgress));
    ShowTeam();
    ShowCountdown();
}

void MapInfoPopup::OnUpdate() {
    // The team is left alone here, since `ShowTeam` would destroy and create its cards on every
    // update.
    if (_timedMissionProgress && Game().VelmoraModel) ShowCountdown();
}

void MapInfoPopup::ShowTeam() {
    // Emptied first, so that repeated calls don't pile up cards. A participant who is not in the
    // inventory gets none.
    _timedMissionCharactersHolder->DestroyChildren();
    for (const int64_t refId : _timedMissionProgress->Participants) {
        const auto character = Game().VelmoraModel->CharacterInventoryDynamic->GetItemByModelRefIfExists(refId);
        if (character) Instantiate(_characterTemplate, _timedMissionCharactersHolder.Get())->Init(character);
    }
}

void MapInfoPopup::ShowCountdown() {
    const Model::TimedMissionProgress& mission = *_timedMissionProgress;
    const Step step = TimedMissionActions::NextAction(mission);
    _timedMissionNotFinished->SetActive(step == Step::SpeedUp);
    _timedMissionFinished->SetActive(step != Step::SpeedUp);
    // A mission that is collected, and has no escalation left to finish, has nothing more to give.
    _timedMissionClaimButton->Owner().SetActive(step == Step::Collect || step == Step::FinishEscalation || _isClaiming);
    // A second press during the animation would act on the mission again, so the button stays in
    // view but dead.
    _timedMissionClaimButton->SetInteractable(!_isClaiming);
    if (step != Step::SpeedUp) return;

    const bool canAfford = TimedMissionActions::CanSpeedUp(mission);
    const int64_t remaining = mission.TimeRemaining(Game().Pipeline->Time());
    _timedMissionTime->SetText(FormatCountdown(remaining));
    // "00:08" needs its caption to say that it is hours and minutes; the last minute's "45s" names its own unit.
    _timedMissionTimeCaption->SetText(
        Texts().GetText(remaining < c_minute ? "LOC_UI_MAP_REMAINING" : "LOC_UI_MAP_REMAINING_HOURS_MINUTES"));
    _speedupCost->SetText(ToText(TimedMissionActions::SpeedUpCost(mission)));
    _speedupCost->SetColor(canAfford ? _canAffordText : _cantAffordText);
    _timedMissionButton->SetInteractable(canAfford);
}

void MapInfoPopup::OnTimedMissionButtonClick() {
    // This copy goes into the team screen's callback, which then has its mission even if
    // `ShowFace` clears the member meanwhile.
    const auto mission = _timedMissionProgress;
    switch (TimedMissionActions::NextAction(*mission)) {
        case Step::Start:
            return OpenOnTop<TeamSelectionPopup3D>(Bind(this, [this, mission](TeamSelectionPopup3D& screen) {
                screen.Init(mission, Bind(this, &MapInfoPopup::UpdateVisuals));
            }));
        case Step::SpeedUp: TimedMissionActions::SpeedUp(*mission); return UpdateVisuals();
        case Step::Collect:
            // The rewards are consumed before the animation starts, so the claim doesn't depend on
            // its reaching the end.
            for (const auto& entry : TimedMissionActions::Collect(mission)) Game().ConsumeReward(entry->Id);
            return ShowRewards();
        case Step::FinishEscalation: TimedMissionActions::Escalate(mission); return RewardsCollected();
        case Step::Refresh: TimedMissionActions::Refresh(*mission); return Finish(true);
        case Step::None: return;
    }
}

void MapInfoPopup::ShowRewards() {
    // Set before the animation is started: if its callback came at once, setting this afterwards
    // would leave the panel claiming for good.
    _isClaiming = true;
    _timedMissionRewardsHolder->ShowClaimAnimation(Bind(this, [this] {
        // The exchange lets the callback through once, and not at all if `ShowFace` has reset the
        // flag for another face in the meantime.
        if (std::exchange(_isClaiming, false) && State == PopupState::Open) RewardsCollected();
    }));
}

void MapInfoPopup::RewardsCollected() {
    // With the map gone, no escalation or its killswitch on, the panel ends the plain way and
    // reports a change.
    if (!_mapPopup || !HasEscalationToShow(*_timedMissionProgress)) return Finish(true);
    // This path bypasses `Finish`, so the closed callback doesn't run; the map gets the mission
    // directly.
    _mapPopup->ShowEscalation(_timedMissionProgress);
    Popups().Close<MapInfoPopup>();
}

}  // namespace Velmora
