/*
 * Picks one landing after a start and carries it out as a chain of routines. BeginInitialSceneLoad
 * guards the chain and turns an exception into the game's error callback, while Land chooses
 * between a stored battle, the developer's choice, the opening and the street. The choices read
 * the model, the killswitches and the tutorial manager, so a step that clears the battle has to
 * come before the test that looks for one. As the chain starts before loading is done, its paths
 * either wait until the game is ready or hand a readiness test to the TransitionManager.
 */
#include "game/shell/flow/SceneFlow.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "engine/platform/Preferences.h"
#include "game/combat/CombatVisualization.h"
#include "game/location/street/LocationController.h"
#include "game/location/travel/TransitionManager.h"
#include "game/map/MapPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/PresenceRefresher.h"
#include "game/shell/ShellPreferences.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/shell/flow/OpeningSequence.h"
#include "game/shell/utilities/Signal.h"
#include "game/social/raid/HVTPopup.h"
#include "game/tutorial/FTUEDebugPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/player/AnalyticsCommands.h"
#include "model/world/LocationModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
using BattleType = Model::VelmoraModel::CombatMissionType;

namespace {

// False both when the tutorial is not to be played and when it is finished; either way it does not
// stand in the way of a stored battle.
bool IsTutorialPending() {
    return FTUEManager::Instance()->ShouldPlayFTUE() && !FTUEManager::Instance()->IsFTUEComplete();
}

/// Opening it again would lift it over a download or a notice that is waiting for the player.
void ShowLoadingScreen() {
    if (!Popups().IsOpen<LoadingScreen>()) OpenOnTop<LoadingScreen>();
}

bool HasBegun(const Model::CombatModel& combat) {
    // Some action must follow the CombatReady step. With that step at index 2, three actions give
    // 2 < 2, not begun, and four give 2 < 3, begun. Without it the index is negative and the
    // battle counts as not begun.
    const int ready =
        combat.TurnActions.FindIndex([](const auto& step) { return step.Type == Model::ActionType::CombatReady; });
    return ready >= 0 && ready < combat.TurnActions.Count() - 1;
}

}  // namespace

Routine SceneFlow::BeginInitialSceneLoad() {
    _game.UpdateLoadingStep("BeginInitialSceneLoad");
    try {
        // Land is called inside the try and its routine awaited here, so a failure in the choice
        // and one in the loading, such as LoadCombat's IOException, both reach the callback.
        co_await Land();
    } catch (const std::exception& error) {
        _game.ErrorCallback(Lumo::Sdk::SdkTransportError::Unknown, ErrorText(error));
    }
}

// Not a coroutine itself: it settles the choice during the call and returns the routine of the
// chosen path for the caller to await.
Routine SceneFlow::Land() {
    const Model::VelmoraModel& root = *_game.VelmoraModel;
    // Has to come before `resumes` is worked out, or a battle that may not be resumed would still
    // be taken up.
    if (IsKillswitched(GameFeature::CombatResume)) ClearCombat();

    const bool resumes = root.Combat && root.CurrentBattleType != BattleType::Debug && !IsTutorialPending();
    // A battle to resume outranks the developer's choice, and with the tutorial killswitched there
    // is nothing to choose.
    const bool developerChooses =
        !resumes && !IsKillswitched(GameFeature::FTUE) && Kestrix::Sdk::BuildConfiguration::Active()->ShowDebugMenu;
    if (developerChooses) return LandAsDeveloperChose();
    // The public record follows the player from the landing on; the developer's choice waits for the loading first.
    _presence.Start();
    if (resumes) return LandAfterBattle();
    if (IsKillswitched(GameFeature::FTUE)) return LoadFirstStreet();

    // The tutorial has gone back to a checkpoint, and its battle with it.
    if (IsTutorialPending()) ClearCombat();
    return LoadOpeningOrFirstStreet();
}

Routine SceneFlow::LandAfterBattle() {
    // Held by a shared pointer of its own, so the mission id can still be read after ClearCombat.
    const Shared<Model::CombatModel> combat = _game.VelmoraModel->Combat;
    const bool isRaid = _game.VelmoraModel->CurrentBattleType == BattleType::HVTMission;
    // A raid whose time ran out while the player was away is over, even at exactly MaxTime. The
    // player returns to the street, and the raid's popup is opened again over the map.
    if (isRaid && _game.Pipeline->Time() - combat->StartTime >= combat->MaxTime) {
        ClearCombat();
        return LoadStreet(combat->HVTMissionId, nullptr, ReadyTest());
    }
    if (HasBegun(*combat)) return LoadCombat();

    ClearCombat();
    return LoadFirstStreet();
}

Routine SceneFlow::LandAsDeveloperChose() {
    co_await Until(ReadyTest());
    _presence.Start();
    // Without a stored choice the popup has to ask, and nothing is loaded from here. GameReloader
    // deletes the key when it forgets the player, and stores "Play" after an account restore.
    if (!Preferences::HasKey(ShellPreferences::FTUEChoice)) {
        OpenOnTop<FTUEDebugPopup>();
        co_return;
    }
    const bool playsTutorial = Preferences::GetString(ShellPreferences::FTUEChoice) == "Play";
    ClearCombat();
    FTUEManager::Instance()->SetShouldPlayFTUE(playsTutorial);
    co_await (playsTutorial ? LoadOpeningOrFirstStreet() : LoadFirstStreet());
}

Routine SceneFlow::LoadOpeningOrFirstStreet() {
    return FTUEManager::Instance()->ShouldShowOpeningSequence() ? LoadOpeningSequenceScene(_game) : LoadFirstStreet();
}

Routine SceneFlow::LoadFirstStreet() {
    const auto location = _game.VelmoraModel->LocationModelDynamic;
    co_await _game.WhenLoaded(location);
    _game.UpdateLoadingStep("GoToFirstLocation", location->CurrentLocationId);
    ShowLoadingScreen();
    // The readiness test is handed over instead of awaited, so the transition can be set up while
    // the last tables still load.
    _game.TransitionManager->LoadInitialScenes(location->CurrentLocationId, ReadyTest());
}

Routine SceneFlow::LoadCombat() {
    // A copy, for the waits below may span many frames in which the model can change.
    const std::string arena = _game.VelmoraModel->CurrentBattleScene;
    _game.UpdateLoadingStep("LoadCombat", arena);
    // The initial download ends by unloading every bundle, so the arena's are fetched after it.
    co_await Until(ReadyTest());

    const auto bundles = AssetBundleManager::Instance();
    co_await bundles->DownloadAssetBundlesForAsset(arena);
    // What counts is whether the bundles are there after the download, not that the download
    // ended.
    if (!bundles->HasAssetBundlesForAsset(arena)) throw IOException("Error downloading asset bundle");

    // Set before the arena loads, so that the scene's objects can find it from their first moment.
    Combat::CombatVisualization::SetResume(true);
    co_await bundles->LoadSceneAsync(arena, LoadMode::Single);
    // Comes after the single load, which would remove it again. It is not awaited, so this routine
    // may end before the combat logic is in.
    Scenes::LoadAsync("Combat_Logic", LoadMode::Additive);
}

// The arguments are taken by value because the routine outlives the call. An empty guid and a null
// dungeon mean the plain street, with no map reopened.
Routine SceneFlow::LoadStreet(Guid hvtMissionToReturnTo,
                              Shared<Model::DailyDungeonMission> dailyDungeonMissionToReturnTo,
                              std::function<bool()> canStartTransition) {
    _game.Execute<Model::BatteryLevelAnalyticsCommand>(DeviceInfoHelper::GetBatteryLevel());
    _game.SetLoadingState("Returning...");
    ShowLoadingScreen();

    const auto location = _game.VelmoraModel->LocationModelDynamic;
    co_await _game.WhenLoaded(location);
    _game.TransitionManager->LoadInitialScenes(location->CurrentLocationId, canStartTransition);
    MainCamera::Instance()->Owner().SetActive(true);

    if (!hvtMissionToReturnTo.IsEmpty() || dailyDungeonMissionToReturnTo) {
        co_await ReopenMap(hvtMissionToReturnTo, dailyDungeonMissionToReturnTo);
    }
}

/// A street is never ready after a case mission just won, but no such return carries a raid or a dungeon, and the
/// case's popup, which the HUD opens over every street until then, clears the news before another battle can be
/// started.
Routine SceneFlow::ReopenMap(Guid hvtMission, Shared<Model::DailyDungeonMission> dailyDungeonMission) {
    // The controller may not exist yet while the street loads, so its existence is tested before
    // its readiness.
    co_await Until([] { return LocationController::Instance() && LocationController::Instance()->LocationReady; });
    if (!hvtMission.IsEmpty()) {
        const Signal opened;
        OpenOnTop<MapPopup>(opened);
        // The map must be open before the raid's popup is put on top, or the map could end up
        // covering it.
        co_await opened.Called();
        co_await NextFrame();
        OpenOnTop<HVTPopup>([hvtMission](HVTPopup& popup) { popup.Init(hvtMission); });
    }
    if (dailyDungeonMission) {
        Popups().Open<MapPopup>(OpenFlags::Additive,
                                [dailyDungeonMission](MapPopup& map) { map.MoveToLocation(dailyDungeonMission); });
    }
}

// Without a battle no command is sent, so callers need not check first.
void SceneFlow::ClearCombat() {
    if (_game.VelmoraModel->Combat) _game.Execute<Model::ClearCombatCommand>(_game.VelmoraModel);
}

std::function<bool()> SceneFlow::ReadyTest() const {
    // The handle tests false once the game manager is gone, so a test kept beyond that answers
    // false instead of reading a dead object.
    return [game = Handle<GameManager>(&_game)] { return game && game->IsReadyToEnter(); };
}

}  // namespace Velmora
