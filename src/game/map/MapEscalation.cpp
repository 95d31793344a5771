/*
 * Plays the change of a timed mission's pin into the pin of the shared mission that follows it.
 * The old pin animates out while the shared mission is awaited, the missions are checked and the
 * pins refreshed, and then the new pin is selected and its popup opened. The two missions are
 * matched by their map coordinates. While the old pin is leaving, _isAnimationRunning blocks
 * refreshes, which could otherwise disturb it.
 */
#include "engine/routines/Routine.h"
#include "game/map/MapPopup.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/panels/HVTEscalationPopup.h"
#include "game/map/pins/MapPins.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/animation/UIAnimation.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/widgets/LoadingIndicator.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora {
namespace {

using namespace Engine;
using Escalation = Model::TimedMissionProgress::EscalationTypes;

constexpr const char* c_loadingContext = "MapPopup";

/// The id of the shared mission that stands where the timed one did; empty until it has arrived.
Guid SuccessorOf(const Model::TimedMissionProgress& mission) {
    const SocialMissionsController& shared = *Game().SocialMissionsController;
    const int32_t x = mission.MapCoordinateX, y = mission.MapCoordinateY;
    if (mission.EscalationType == Escalation::HighValueTarget) {
        // A raid is found by place and then traced back to its id. If no raid is tracked at that
        // place, the result is an empty id.
        return shared.GetHVTMissionGuid(shared.GetHVTByLocation(x, y));
    }
    const auto underfire =
        mission.EscalationType == Escalation::Underfire ? shared.GetUnderFireByLocation(x, y) : nullptr;
    return underfire ? underfire->ModelId : Guid();
}

}  // namespace

void MapPopup::ShowEscalation(const Shared<Model::TimedMissionProgress>& mission) {
    // The handle is kept so that OnClose can tell whether it interrupts an escalation and has to
    // open the HUD again.
    _escalation = StartRoutine(CoShowEscalation(mission));
}

Routine MapPopup::CoShowEscalation(Shared<Model::TimedMissionProgress> mission) {
    Popups().Close<StreetHUD>();
    _closeButton->SetActive(true);
    _isAnimationRunning = true;
    co_await CoRetireTimedPin(mission);
    // Cleared before the refresh below, since UpdateMapVisuals returns without doing anything
    // while it is set.
    _isAnimationRunning = false;

    // Before the refresh, which may move its pin.
    const Guid successor = SuccessorOf(*mission);
    CheckMissions();
    UpdateMapVisuals(true);
    co_await CoRevealSharedMission(
        _pins->Find<SocialMissionPin>([&](const SocialMissionPin& pin) { return pin.MissionId() == successor; }));
}

Routine MapPopup::CoRetireTimedPin(Shared<Model::TimedMissionProgress> mission) {
    if (mission->EscalationType != Escalation::None) {
        // The indicator asks this until it is true: the map is gone, the map has closed, which
        // clears _isAnimationRunning, or the successor has arrived. Without the first two it could
        // go on after the map.
        LoadingIndicator::Instance()->StartLoading(c_loadingContext, [mission, map = Handle(this)] {
            return !map || !map->_isAnimationRunning || !SuccessorOf(*mission).IsEmpty();
        });
    }

    const auto pin = _lastSelectedMapItem.As<AreaOfInterest>();
    // The first animation plays before the wait and the outro after it, so the old pin stays until
    // there is something to take its place. Without a selected timed pin only the wait remains.
    if (pin) co_await pin->EscalationAnim->CoPlay();
    co_await While([] { return LoadingIndicator::Instance()->IsLoading(c_loadingContext); });
    if (pin) co_await pin->EscalationOutroAnim->CoPlay();
}

Routine MapPopup::CoRevealSharedMission(Handle<SocialMissionPin> pin) {
    if (pin) {
        SelectMapItem(*pin, true);
        co_await pin->EscalateIntroAnim->CoPlay();
    }

    // First, so that it lies under whatever opens now.
    ToggleStreetHUD(StreetHUD::CaseContextMapOpen, true);
    const auto raid = pin.As<MapHVTMission>();
    // A raid with a model gets the escalation popup, and another shared mission its usual one.
    // With no pin, or a raid without its model, the selection is undone so that the map is usable
    // again.
    if (const auto mission = raid ? raid->MissionModel() : nullptr) {
        OpenOnTop<HVTEscalationPopup>(Bind(this, [this, raid, mission](HVTEscalationPopup& popup) {
            // The raid's pin goes when the player stops following it, as a refused watch makes them.
            const auto inspect = [this, raid] { raid ? MapItemSelected(raid, true) : TargetDeselected(false); };
            popup.Init(*mission, Bind(this, inspect), Bind(this, [this] { TargetDeselected(false); }));
        }));
    } else if (pin && !raid) {
        MapItemSelected(pin, true);
    } else {
        TargetDeselected(false);
    }
}

}  // namespace Velmora
