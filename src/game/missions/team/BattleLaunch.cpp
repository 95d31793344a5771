/*
 * Holds the steps around the start of a battle: covering the screen, fetching the arena, loading
 * the scenes, and returning to the map after a refusal. LoadCombatScene builds on LoadArena, which
 * builds on DownloadArena. CoverScreen is not part of that path, so callers run it first.
 */
#include "game/missions/team/BattleLaunch.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "core/logging/Console.h"
#include "engine/scene/Scenes.h"
#include "game/combat/CombatVisualization.h"
#include "game/map/MapPopup.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/shell/popups/DownloadPopup.h"
#include "game/shell/utilities/Signal.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/player/AnalyticsCommands.h"

namespace Velmora::BattleLaunch {

using Engine::LoadMode;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;

void CoverScreen() {
    Popups().Close<DailyDungeonListPopup>();
    Popups().Close<HVTPopup>();
    Popups().Close<MapInfoPopup>();
    Popups().Close<MapPopup>();
    Popups().Close<StreetHUD>();
    Game().SetLoadingState(Texts().GetText("LOC_LOADING_BATTLE"));
    OpenOnTop<LoadingScreen>();
    Combat::CombatVisualization::SetResume(false);
}

Engine::Routine DownloadArena(std::string arena) {
    if (AssetBundleManager::Instance()->HasAssetBundlesForAsset(arena)) co_return;
    const Signal downloaded;
    co_await OpenInTurn<DownloadPopup>(c_onTop,
                                       [=](DownloadPopup& popup) { popup.DownloadAssets({arena}, downloaded); });
    // The first wait concerns the popup. The arena may be loaded only after this signal, which the
    // popup was given.
    co_await downloaded.Called();
}

Engine::Routine LoadArena(std::string arena) {
    co_await DownloadArena(arena);
    co_await AssetBundleManager::Instance()->LoadSceneAsync(arena, LoadMode::Single);
    Console::Log("Loading combat logic scene");
    // Must follow the arena: loading that with LoadMode::Single removes the other scenes, and
    // would take this one along.
    co_await Engine::Scenes::LoadAsync("Combat_Logic", LoadMode::Additive);
}

Engine::Routine LoadCombatScene(std::string arena) {
    co_await LoadArena(std::move(arena));
    Game().Execute<Model::BatteryLevelAnalyticsCommand>(DeviceInfoHelper::GetBatteryLevel());
}

void Abandon() {
    // The loading screen is closed from the map's setup, so it stays until the map is being
    // opened.
    OpenOnTop<MapPopup>([](MapPopup&) { Popups().Close<LoadingScreen>(); });
}

}  // namespace Velmora::BattleLaunch
