/*
 * Opens and closes the city map and keeps its pins current. OnOpen starts a routine that waits for
 * the models, does the first check and refresh, and only then sets _initialized; OnUpdate and the
 * selection routines hold back until that flag is set. After that the check repeats at an
 * interval, and certain command replies and found missions cause further refreshes. Refreshes go
 * through UpdateMapVisuals, which skips them while an escalation animates, while one is already
 * running or while the models are not there.
 */
#include "game/map/MapPopup.h"

#include "core/ScopeExit.h"
#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/routines/Routine.h"
#include "game/assets/probes/FpsStatistics.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/travel/TransitionManager.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/camera/MapCamera.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/map/pins/MapPins.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/RaidReplies.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireReplies.h"
#include "model/player/PlayerModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Model;

constexpr int64_t c_checkUpdateInterval = 60'000;

VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

/// Calls `use` with every model that the map reads.
auto WithModels(const auto& use) {
    // One list serves both the test for loaded models and the wait for them, so a model added here
    // is covered by both.
    const VelmoraModel& root = Root();
    return use(root.TimedMissionsDynamic, root.CharacterInventoryDynamic, root.DailyDungeonDynamic,
               root.CaseContainerDynamic, root.LocationModelDynamic, root.EvidenceModelDynamic,
               root.SoloClueModelDynamic, root.SocialMissonsModelDynamic);
}

bool AreModelsLoaded() {
    // The root model is tested first because WithModels dereferences it.
    return Game().VelmoraModel && WithModels([](const auto&... models) { return (models.IsAttached() && ...); });
}

}  // namespace

DESCRIBE(MapPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_mapCamera, _pins, _closeButton).HANDLERS(OnCloseButtonClicked);
}

void MapPopup::OnOpen() {
    _initialized = false;
    // Removed before it is added, so that opening the map again does not make one tap select the
    // pin twice.
    _pins->Tapped.RemoveAll(this);
    _pins->Tapped.Add(this, [this](const Handle<MapItem>& pin) { MapItemSelected(pin); });

    ToggleStreetHUD(StreetHUD::CaseContextMapOpen, true);
    StartRoutine(CoBecomeReady());
    MainCamera::Instance()->Disable();

    // This stays while the map is closed.
    Game().Pipeline->OnCommandExecuted.RemoveAll(this);
    Game().Pipeline->OnCommandExecuted.Add(this, &MapPopup::OnCommandExecuted);
}

void MapPopup::OnClose() {
    // An escalation has closed the HUD, and the street needs it back.
    const bool wasEscalating = _escalation.IsRunning();
    // This ends the escalation too, which is why its state is read above.
    StopAllRoutines();
    // A stopped escalation never reaches its own reset of _isAnimationRunning. Left set, the flag
    // would block every refresh of the next opening.
    _initialized = _isAnimationRunning = false;

    ToggleStreetHUD(StreetHUD::CaseContextMapClose, wasEscalating);
    TargetDeselected(false);
    if (const auto rig = MainCamera::Instance()) rig->Enable();
}

void MapPopup::OnCloseButtonClicked() {
    Popups().Close<MapPopup>();
    Popups().Close<MapInfoPopup>();
}

void MapPopup::TravelToLocation(const std::string& locationId) {
    UXHelpers::PlaySound("Common/UI/UI_MapTravelButton");
    Game().PlayerInfoController->UpdatePlayerInfo(
        [locationId](PlayerDataInfoDiscovery& record) { record.LastLocationId = locationId; }, true);
    // The player's record is updated in any case, but the command is sent only when the location
    // really changes.
    if (Root().LocationModelDynamic->CurrentLocationId != locationId) {
        Game().Execute<SetLocationCommand>(Root().LocationModelDynamic, locationId);
    }
    Game().PlayerInfoController->UpdatePlayerDiscovery(Game().VelmoraModel);

    // The map closes before the travel starts, because OnClose enables the main camera and the
    // travel disables it.
    OnCloseButtonClicked();
    ClientAnalytics::FpsStatistics::Instance()->StopRecording();
    Game().TransitionManager->TravelToLocation(locationId);
}

Engine::Routine MapPopup::CoBecomeReady() {
    if (!AreModelsLoaded()) co_await WithModels([](const auto&... models) { return Game().WhenLoaded(models...); });
    CheckPeriodically();
    // Set after the first check, since the routines that wait for it go on to search for pins,
    // which that check has just refreshed.
    _initialized = true;
    if (!_focusOnLocation) StartRoutine(CoFrameTheCity());
}

void MapPopup::OnUpdate() {
    // A check at time 1,000,000 sets the next to 1,060,000, and the first frame with a later time
    // runs it.
    if (_initialized && Game().VelmoraModel && _checkUpdateTime < Game().Pipeline->Time()) CheckPeriodically();
    // A view framed for another shape of the window may put pins off the screen or under the HUD.
    if (_initialized && _mapCamera->IsFramed() && Engine::Screen::Size() != _framedFor) FrameTheCity();
}

void MapPopup::CheckPeriodically() {
    _checkUpdateTime = Game().Pipeline->Time() + c_checkUpdateInterval;
    // The checks come first, so that the refresh shows what they changed.
    CheckMissions();
    UpdateMapVisuals();
}

void MapPopup::CheckMissions() {
    // These draw from stored generators, so their order matters.
    const VelmoraModel& root = Root();
    Game().Execute<CheckSoloCluesCommand>(Game().VelmoraModel, root.SoloClueModelDynamic, root.Cashier, root.Player,
                                          root.CaseContainerDynamic, root.LocationModelDynamic->CurrentLocationId);
    Game().Execute<CheckTimedMissionsCommand>(root.TimedMissionsDynamic, root.CharacterInventoryDynamic,
                                              root.Player->Level, root.Cashier);
    Game().Execute<CheckDailyDungeonsCommand>(root.DailyDungeonDynamic, root.Player, root.Cashier);
    Game().Execute<CheckEvidencePlacementsCommand>(root.EvidenceModelDynamic, root.Cashier, root.CaseContainerDynamic);

    const Action<> refresh = Bind(this, [this] { UpdateMapVisuals(); });
    // The answer may come after the refresh that follows this check, so the search is given a
    // refresh of its own to call when it finds something new. A feature that is switched off is
    // not searched for.
    if (!IsKillswitched(GameFeature::HVT)) Game().SocialMissionsController->SearchHVTMissions(refresh);
    if (!IsKillswitched(GameFeature::UnderFire)) Game().SocialMissionsController->SearchUnderfireMissions(refresh);
}

void MapPopup::UpdateMapVisuals(bool clearEscalationResolved) {
    // The command subscription outlives the opening, so a call can come when the models are not
    // loaded. The second flag stops a refresh that leads back here from starting another inside
    // itself.
    if (_isAnimationRunning || _updatingVisuals || !AreModelsLoaded()) return;
    _updatingVisuals = true;
    const ScopeExit done([this] { _updatingVisuals = false; });
    _pins->Refresh(clearEscalationResolved);
}

void MapPopup::OnCommandExecuted(const Shared<Lumo::Sdk::ModelCommand>& command) {
    // These replies change which shared missions the player follows or their state, so the pins
    // are refreshed without waiting for the next periodic check.
    if (command.Is<CancelUnderfireMissionSuccessfulCommand>() ||
        command.Is<StartWatchingUnderfireMissionSuccessfulCommand>() ||
        command.Is<StartWatchingHVTMissionSuccessfulCommand>()) {
        UpdateMapVisuals();
    }
}

void MapPopup::ToggleStreetHUD(std::string context, bool forceOpen) {
    const auto tell = [context = std::move(context)](StreetHUD& hud) {
        hud.ToggleWidgetsForSpecificCases(true, context);
        hud.ToggleWidgetsBasedOnSpecificConditions();
    };
    // Forcing opens the HUD if need be, as after an escalation, which has closed it; otherwise the
    // context goes through Get, which is not asked to open one.
    forceOpen ? OpenOnTop<StreetHUD>(tell) : Popups().Get<StreetHUD>(tell);
}

}  // namespace Velmora
