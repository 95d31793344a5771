/*
 * Shows one timed mission as a row whose texts and single button follow the mission's state. Init
 * fills in what stays fixed, and OnUpdate derives the times, caption and price again each time, so
 * a change made elsewhere appears without a notification. The button's caption and its click both
 * come from TimedMissionActions::NextAction. A click opens the team screen, speeds up, collects or
 * discards the offer.
 */
#include "game/missions/timed/TimedMissionItem.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionActions.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardPopup.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/content/Config.h"
#include "model/content/MissionTables.h"
#include "model/missions/timed/TimedMissionProgress.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using TimedMissionActions::Step;
using UXHelpers::FormatTime;

/// Null where the list has nothing to offer.
const char* CaptionOf(Step step) {
    switch (step) {
        case Step::Start: return "LOC_UI_MISSION_TIMED_START";
        case Step::SpeedUp: return "LOC_UI_MISSION_TIMED_SPEEDUP";
        case Step::Collect: return "LOC_UI_MISSION_TIMED_COLLECT";
        case Step::Refresh: return "LOC_UI_MISSION_TIMED_REFRESH";
        // Covers a finished mission and also one whose escalation is still open, which this list
        // does not offer to finish.
        default: return nullptr;
    }
}

std::string ExpiryText(const Model::TimedMissionProgress& mission) {
    if (mission.IsStarted) return {};
    if (mission.IsExpired(Now())) return Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRED");
    const int64_t remaining = mission.ExpireTimeRemaining(Now());
    // The setting is in seconds and the remaining time in milliseconds. With a setting of 3600 the
    // text is absent at 3600000 left and appears just below that.
    if (remaining >= int64_t{Settings().TimedMissionExpirationNotification} * 1000) return {};
    return Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRE{time}",
                           FormatTime(TimedMissionActions::OfferTimeLeft(mission)));
}

}  // namespace

DESCRIBE(TimedMissionItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_missionName, _team, _portrait, _targetName, _targetRarity, _time, _expireTime)
        .REQUIRED_FIELDS(_button, _buttonText, _speedupCost, _speedupCurrency)
        .FIELDS(_canAffordText, _cantAffordText)
        .HANDLERS(OnClick);
}

void TimedMissionItem::Init(Shared<Model::TimedMissionProgress> mission, Action<> onDiscarded) {
    _mission = std::move(mission);
    _onDiscarded = std::move(onDiscarded);
    _missionName->SetText(Texts().GetTimedMissionName(_mission->MissionId));
    _team->SetText(Texts().GetText("LOC_UI_MISSION_TIMED_TEAM{size}", _mission->MissionData->CharacterAmount));
    _targetName->SetText(CharacterName(_mission->MissionTartgetId));
    ShowPortrait(_portrait, _mission->MissionTartgetId);
    _targetRarity->SetRarity(_mission->MissionData->RarityMin);
    // Fills in the times and the button at once, so the row does not show stale values until the
    // next update.
    OnUpdate();
}

void TimedMissionItem::OnUpdate() {
    // There is nothing to read before Init, or while the game has no model.
    if (!_mission || !Game().VelmoraModel) return;
    ShowTimes();
    ShowAction();
}

void TimedMissionItem::ShowTimes() {
    const bool isAway = _mission->IsStarted && !_mission->IsCollected;
    const int64_t remaining = _mission->TimeRemaining(Now());
    // Only a team that is away counts down. An offer and a collected mission both show the full
    // duration.
    _time->SetText(isAway && remaining == 0 ? Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED")
                                            : FormatTime(isAway ? remaining : _mission->Duration));
    _expireTime->SetText(ExpiryText(*_mission));
}

void TimedMissionItem::ShowAction() {
    const Step step = TimedMissionActions::NextAction(*_mission);
    const bool hasPrice = step == Step::SpeedUp;
    // The price is switched before the early return below, so it also disappears from a mission
    // that has no caption.
    _speedupCurrency->Owner().SetActive(hasPrice);
    _speedupCost->Owner().SetActive(hasPrice);
    // A collected mission has nothing more to offer, and its button stays as the collect left it.
    const char* caption = CaptionOf(step);
    if (!caption) return;
    _buttonText->SetText(Texts().GetText(caption));

    const bool canPay = !hasPrice || TimedMissionActions::CanSpeedUp(*_mission);
    // Steps without a price always enable the button. This also brings it back after a refused
    // collect, on the next update.
    _button->SetInteractable(canPay);
    _speedupCost->SetColor(canPay ? _canAffordText : _cantAffordText);
    if (!hasPrice) return;
    _speedupCost->SetText(ToText(TimedMissionActions::SpeedUpCost(*_mission)));
    _speedupCurrency->SetText(Texts().GetCurrencyName(Settings().TimedMissionRushCostType));
}

void TimedMissionItem::OnClick() {
    // The step is worked out again at the click, so an offer that lapsed since the last update is
    // refreshed instead of started.
    switch (TimedMissionActions::NextAction(*_mission)) {
        case Step::Start:
            return OpenOnTop<TeamSelectionPopup3D>(
                [mission = _mission](TeamSelectionPopup3D& popup) { popup.Init(mission, {}); });
        case Step::SpeedUp: return TimedMissionActions::SpeedUp(*_mission);
        case Step::Collect: return Collect();
        // The callback comes last and nothing of the row is used after it, so the owner may remove
        // the row there.
        case Step::Refresh: TimedMissionActions::Refresh(*_mission); return _onDiscarded();
        default: return;
    }
}

void TimedMissionItem::Collect() {
    // Disabled before the command runs. After a successful collect the step has no caption, so
    // ShowAction returns before it could enable the button again.
    _button->SetInteractable(false);
    const auto entries = TimedMissionActions::Collect(_mission, TimedMissionActions::GuildPlaces::Always);
    // Refused: there is nothing to hand over.
    if (entries.empty()) return;
    Game().PlayerInfoController->UpdatePlayerInfo({}, false);
    // The popup receives the entries that Collect returned, which are given but still have to be
    // consumed.
    OpenOnTop<RewardPopup>([entries](RewardPopup& popup) { popup.Init(entries); });
}

}  // namespace Velmora
