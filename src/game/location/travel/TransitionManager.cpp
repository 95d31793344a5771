/*
 * Swaps one street's scene for another while the skycar's scene covers the gap. The first load
 * puts the hidden skycar scene and the street side by side; a travel then hides the street, shows
 * the skycar, unloads the old street, and downloads and loads the new one behind it.
 * _currentLocationSceneName is the state that the steps share: the unloading, downloading and
 * loading steps all read it, so it may change only between the unload of the old street and the
 * download of the new one.
 */
#include "game/location/travel/TransitionManager.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "core/ScopeExit.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "game/assets/probes/FpsStatistics.h"
#include "game/location/travel/TransitionController.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/popups/DownloadPopup.h"
#include "game/shell/utilities/ClientUtils.h"
#include "game/shell/utilities/Signal.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/content/MapTables.h"

namespace Velmora {
namespace {

using namespace Engine;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;

AssetBundleManager& Bundles() {
    return *AssetBundleManager::Instance();
}

std::string SceneOf(const std::string& locationId) {
    return Game().Content().Table<Model::MapLocationsList>().Get(locationId)->LocationScene;
}

void ShowScene(const std::string& name, bool show) {
    List<Handle<SceneObject>> roots;
    // The roots are gathered into handles before any is switched, so that SetActive does not run
    // while the scene's own list is being walked.
    for (const auto& root : Scenes::Find(name)->Roots()) roots.Add(root.get());
    for (const auto& root : roots) root->SetActive(show);
}

void PrepareHud(StreetHUD& hud, const std::string& locationId) {
    Game().SetChatTicker(*hud.ChatTickerPosition);
    ClientAnalytics::FpsStatistics::Instance()->StartRecording(locationId);
}

}  // namespace

DESCRIBE(TransitionManager) {
    type.Base<Component>().FIELDS(_skycarrSceneName, _waitBetweenTransitions, _waitAtTheEnd);
}

// Both run on the game manager, so that a reload ends them.
void TransitionManager::LoadInitialScenes(std::string locationId, std::function<bool()> canStartTransition) {
    Game().StartRoutine(CoLoadInitialScenes(std::move(locationId), std::move(canStartTransition)));
}

void TransitionManager::TravelToLocation(std::string locationId) {
    Game().StartRoutine(CoTravelToLocation(std::move(locationId)));
}

Routine TransitionManager::CoLoadInitialScenes(std::string locationId, std::function<bool()> canStartTransition) {
    _currentLocationSceneName = SceneOf(locationId);
    co_await Scenes::LoadAsync("DummyLoadingScene");
    // Additive, so that it joins the scene loaded just before instead of replacing it. It is
    // hidden at once and waits there for the first travel.
    co_await Scenes::LoadAsync(_skycarrSceneName, LoadMode::Additive);
    ShowScene(_skycarrSceneName, false);

    // The start-up's download ends by unloading every bundle, so the street's are fetched after this wait.
    co_await Until(canStartTransition);
    co_await Bundles().DownloadAssetBundlesForAsset(_currentLocationSceneName);
    // The download's outcome is read from the bundles being there. If they are not, the error is
    // reported and the routine ends before a street or its HUD is opened.
    if (!Bundles().HasAssetBundlesForAsset(_currentLocationSceneName)) {
        co_return Game().ErrorCallback(Lumo::Sdk::SdkTransportError::Unknown, "Error downloading asset bundle");
    }
    co_await Bundles().LoadSceneAsync(_currentLocationSceneName, LoadMode::Additive);
    OpenOnTop<StreetHUD>([locationId](StreetHUD& hud) {
        if (!FTUEManager::Instance()->IsFTUEComplete()) hud.ToggleLimitedWidgets(true);
        PrepareHud(hud, locationId);
        Game().UpdateLoadingStep("LoadingComplete_Street");
    });
}

Routine TransitionManager::CoTravelToLocation(std::string locationId) {
    Shared<SceneLoad> location;
    {
        ClientUtils::DecreaseLoadingPriority();
        // Leaving the block resets the priority, and so does destroying the routine during one of
        // the waits inside it. The block ends before the closing timeline plays.
        const ScopeExit restore(&ClientUtils::ResetLoadingPriority);
        Popups().Close<StreetHUD>();
        ShowScene(_currentLocationSceneName, false);
        ShowScene(_skycarrSceneName, true);
        MainCamera::Instance()->Disable();
        co_await Seconds(TransitionController::Instance()->PlayStartTransition());

        // This must run before the name is reassigned below, because it unloads whatever scene
        // _currentLocationSceneName names.
        co_await UnloadLocation();
        co_await Seconds(_waitBetweenTransitions);
        _currentLocationSceneName = SceneOf(locationId);
        co_await DownloadLocation();
        location = Bundles().LoadSceneAsync(_currentLocationSceneName, LoadMode::Additive);
        // Holds the loaded street back while the skycar is still on show. The wait below is
        // therefore on the progress and not on the load itself, which is awaited only after
        // activation is allowed.
        location->AllowActivation = false;
        co_await Until([&] { return location->Progress() >= SceneLoad::Ready; });
    }
    co_await Seconds(TransitionController::Instance()->PlayEndTransition());
    co_await Seconds(_waitAtTheEnd);

    // The skycar goes before the street is activated, so the two are not shown together.
    ShowScene(_skycarrSceneName, false);
    location->AllowActivation = true;
    co_await location;
    MainCamera::Instance()->Enable();
    OpenOnTop<StreetHUD>([locationId](StreetHUD& hud) { PrepareHud(hud, locationId); });
}

Routine TransitionManager::UnloadLocation() {
    co_await Scenes::UnloadAsync(_currentLocationSceneName);
    const Signal unloaded;
    Bundles().UnloadAssetBundle(Bundles().GetBundleName(_currentLocationSceneName), true, unloaded);
    // The bundle is unloaded after its scene, and the routine goes on only when the callback has
    // come.
    co_await unloaded.Called();
}

Routine TransitionManager::DownloadLocation() {
    if (Bundles().HasAssetBundlesForAsset(_currentLocationSceneName)) co_return;
    const Signal downloaded;
    // The scene's name is copied into the callback, which thus does not depend on the member. The
    // routine then waits for the download's own signal, not just for the popup.
    co_await OpenInTurn<DownloadPopup>(c_onTop, [downloaded, scene = _currentLocationSceneName](DownloadPopup& popup) {
        popup.DownloadAssets({scene}, downloaded);
    });
    co_await downloaded.Called();
}

}  // namespace Velmora
