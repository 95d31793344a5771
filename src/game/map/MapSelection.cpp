/*
 * Turns a tapped or requested pin into a selection: the other pins are hidden, the camera turns to
 * it and the popup for its kind opens. Requests from other screens may come before the map is
 * ready, so they run as routines that wait for _initialized and look for the pin only then. Each
 * popup is given TargetDeselected as its closing callback, directly or through a wrapper, and that
 * undoes the selection. The same code frames the whole city when no glide to a street is pending.
 */
#include "engine/platform/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"
#include "game/map/MapPopup.h"
#include "game/map/camera/MapCamera.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/map/pins/MapLabels.h"
#include "game/map/pins/MapPins.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/missions/underfire/UnderfireMissionPopup.h"
#include "game/shell/GameManager.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/TransitionPopup.h"
#include "model/content/MapTables.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;

bool IsPlayerAt(const MapLocation& pin) {
    return Game().VelmoraModel->LocationModelDynamic->CurrentLocationId == pin.Id;
}

/// The widest that a pin of the templates is, with its caption: to each side, above and below its point.
constexpr MapCamera::Footprint c_pinFootprint{.Side = 2.4f, .Above = 2.3f, .Below = 1.2f};

// A place counts if it is of the dungeon type or if a current dungeon is assigned to it. An
// ordinary street with a dungeon therefore opens the dungeon list and not the travel panel.
bool HoldsDungeons(const MapLocation& pin) {
    return pin.LocationDefinition->LocationType == Model::MapLocationType::DailyDungeon ||
           std::ranges::any_of(Game().VelmoraModel->DailyDungeonDynamic->Missions,
                               [&](const auto& dungeon) { return dungeon->MapLocationId == pin.Id; });
}

}  // namespace

Routine MapPopup::CoFrameTheCity() {
    // The HUD takes its form over the map in the frame in which the map opens.
    co_await NextFrame();
    // Tested again after the wait, because a request to focus may have come during that frame.
    if (!_focusOnLocation) FrameTheCity();
}

void MapPopup::FrameTheCity() {
    // Noted here so that OnUpdate frames the city once for a change of the window, not in every
    // frame after it.
    _framedFor = Screen::Size();
    // The pins that stand, the player's street among them; not every place where one may stand. Those that a selection
    // hides count too: the view is for when it ends, which shows them all again.
    List<Vec2> standing;
    for (const Handle<MapItem>& pin : _pins->All<MapItem>()) {
        const Vec3 at = pin->Owner().LocalPosition();
        // The map's plane is x and z, so a pin at (3, 1, 5) counts as the point (3, 5).
        standing.Add({at.x, at.z});
    }
    _mapCamera->Frame(standing, c_pinFootprint, WhatTheHudShows());
}

Routine MapPopup::CoWaitUntilReady() {
    // Waits at least one frame even when the map is ready, so a selection is never made inside the
    // caller's own call.
    do co_await NextFrame();
    while (!_initialized);
}

void MapPopup::FocusOnSoloMission() {
    // Set before the routine starts, so that an opening in progress sees it and does not frame the
    // city over the glide.
    _focusOnLocation = true;
    StartRoutine(CoFocusOnSoloMission());
}

Routine MapPopup::CoFocusOnSoloMission() {
    while (!_initialized) co_await NextFrame();
    const auto pin = _pins->Find<MapLocation>(std::mem_fn(&MapLocation::HasSoloClueMission));
    // The focus stays pending, so that the map is not centred on the player's street behind the player's back.
    if (!pin) co_return;
    // The pin is selected only on arrival. It is held by a handle, and MapItemSelected ignores it
    // if it has gone by then; the pending focus ends either way.
    _mapCamera->FocusToPosition(pin->Owner().LocalPosition(), Bind(this, [this, pin] {
                                    MapItemSelected(pin);
                                    _focusOnLocation = false;
                                }));
}

void MapPopup::MoveToLocation(Shared<Model::DailyDungeonMission> mission) {
    const auto matches = [mission](const MapLocation& pin) { return mission->MapLocationId == pin.Id; };
    // The search is passed as a function and not run here, because the pins may not stand until
    // the map's first refresh.
    StartRoutine(CoMoveTo([=, this] { return _pins->Find<MapLocation>(matches); }, mission));
}

void MapPopup::MoveToAreaOfInterest(int64_t timedMissionRefId) {
    const auto matches = [=](const AreaOfInterest& pin) { return pin.GetMission()->RefId == timedMissionRefId; };
    StartRoutine(CoMoveTo([=, this] { return _pins->Find<AreaOfInterest>(matches); }));
}

void MapPopup::MoveToUnderfireMission(Guid modelId) {
    // A pin without a model is passed over before its id is compared.
    const auto matches = [=](const MapUnderfireMission& pin) {
        return pin.MissionModel() && pin.MissionId() == modelId;
    };
    StartRoutine(CoMoveTo([=, this] { return _pins->Find<MapUnderfireMission>(matches); }));
}

void MapPopup::MoveToHVTMission(Shared<Model::HVTMissionSharedModel> mission) {
    // An empty mission matches no pin. Without that test it would equal the empty model of a pin
    // whose mission has not arrived.
    const auto matches = [mission](const MapHVTMission& pin) { return mission && pin.MissionModel() == mission; };
    StartRoutine(CoMoveTo([=, this] { return _pins->Find<MapHVTMission>(matches); }));
}

Routine MapPopup::CoMoveTo(PinSearch findPin, Shared<Model::DailyDungeonMission> dungeon) {
    co_await CoWaitUntilReady();
    MapItemSelected(findPin(), false, dungeon);
}

void MapPopup::SelectMapItem(MapItem& pin, bool skipTransition) {
    // The escalation later takes its outgoing pin from this handle.
    _lastSelectedMapItem = &pin;
    _pins->ShowOnly(pin);
    if (!skipTransition) _mapCamera->SelectTarget(pin.Owner().Position().x, pin.Owner().Position().z);
}

void MapPopup::MapItemSelected(Handle<MapItem> pin, bool skipTransition, Shared<Model::DailyDungeonMission> dungeon) {
    // A search that found nothing ends here and leaves the map as it was.
    if (!pin) return;
    SelectMapItem(*pin, skipTransition);
    _closeButton->SetActive(false);
    UXHelpers::PlaySound("Common/UI/UI_SelectAction");

    // Passed to the popups below. Without this call on closing, the other pins and the close
    // button would stay hidden.
    const Action<bool> onClosed = Bind(this, &MapPopup::TargetDeselected);
    if (const auto location = pin.As<MapLocation>()) {
        OpenLocation(*location, dungeon);
    } else if (const auto timed = pin.As<AreaOfInterest>()) {
        OpenOnTop<MapInfoPopup>([onClosed, mission = timed->GetMission(), map = Handle(this)](MapInfoPopup& panel) {
            panel.InitAreaOfInterest(mission, onClosed, map);
        });
    } else if (const auto raid = pin.As<MapHVTMission>()) {
        TransitionPopup::OpenWithIntro<HVTPopup>(
            c_onTop, [onClosed, id = raid->MissionId()](HVTPopup& popup) { popup.Init(id, onClosed); });
    } else if (pin.As<MapCaseTarget>()) {
        OpenOnTop<MapInfoPopup>([onClosed](MapInfoPopup& panel) { panel.InitCaseTarget(onClosed); });
    } else if (const auto underfire = pin.As<MapUnderfireMission>()) {
        OpenOnTop<UnderfireMissionPopup>(
            [onClosed, id = underfire->MissionId()](UnderfireMissionPopup& popup) { popup.Init(id, onClosed); });
    } else {
        // No popup opens for any other kind of pin, so nothing would undo the selection later; it
        // is undone at once.
        TargetDeselected(false);
    }
}

void MapPopup::OpenLocation(const MapLocation& pin, Shared<Model::DailyDungeonMission> dungeon) {
    const Action<bool> onClosed = Bind(this, &MapPopup::TargetDeselected);
    if (HoldsDungeons(pin))
        return OpenOnTop<DailyDungeonListPopup>([=](DailyDungeonListPopup& list) { list.Init(onClosed, dungeon); });

    const bool isHere = IsPlayerAt(pin);
    // In the player's own street the button only closes the map; elsewhere it travels. The id is
    // copied, so the action does not need the pin to stand until it is pressed.
    const Action<> go =
        Bind(this, [this, isHere, id = pin.Id] { isHere ? OnCloseButtonClicked() : TravelToLocation(id); });
    OpenOnTop<MapInfoPopup>(
        [=, row = pin.LocationDefinition](MapInfoPopup& panel) { panel.InitLocation(*row, isHere, go, onClosed); });
}

void MapPopup::TargetDeselected(bool updateMap) {
    _mapCamera->DeSelectTarget();
    _pins->ShowAll();
    _closeButton->SetActive(true);
    // The view is restored in every case, but the missions are checked only on request and on a
    // ready map. OnClose clears _initialized before it calls this, so closing starts no new
    // searches.
    if (!updateMap || !_initialized) return;
    CheckMissions();
    UpdateMapVisuals();
}

}  // namespace Velmora
