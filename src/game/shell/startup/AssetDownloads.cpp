/*
 * Downloads asset bundles in two stages around the start of play. The first stage shows a popup
 * when the starting location needs bundles, and marks the loading progress when it is through. The
 * second waits until the game is ready to enter, then fetches what remains without a popup and
 * sends an analytics event before and after.
 */
#include "game/shell/startup/AssetDownloads.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "client/media/bundles/AssetBundleManager.h"
#include "engine/scene/Time.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/shell/popups/DownloadPopup.h"
#include "game/shell/startup/LoadingProgress.h"
#include "game/shell/utilities/Signal.h"
#include "game/ux/Popups.h"
#include "model/world/LocationModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::Analytics::ClientAnalyticsManager;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;

namespace {

Routine DownloadInitialAssets(GameManager& game) {
    const auto location = game.VelmoraModel->LocationModelDynamic;
    // The location must be loaded first, because its current id decides which assets are needed.
    co_await game.WhenLoaded(location);
    const List<std::string> assets = DownloadPopup::GetInitialAssets(location->CurrentLocationId);
    // With nothing to download, no popup appears and loading goes straight on.
    if (AssetBundleManager::Instance()->GetDownloadSizeForAssets(assets) <= 0) co_return;

    const Signal downloaded;
    // A popup kept open, as the question of a save found elsewhere, would refuse it, and the game never be ready.
    co_await OpenInTurn<DownloadPopup>(c_onTop,
                                       [=](DownloadPopup& popup) { popup.DownloadInitialAssets(assets, downloaded); });
    // Opening the popup is not the end of the download, so the routine waits again, for the signal
    // that the popup was given.
    co_await downloaded.Called();
}

}  // namespace

Routine LoadInitialAssets(GameManager& game, LoadingProgress& progress) {
    game.UpdateLoadingStep("LoadInitialAssets");
    // A failure goes to the game's error callback, and InitialAssetsLoaded is not set, so loading
    // does not pass for complete.
    try {
        // Offline mode skips the download only; the icon holders are still preloaded and the
        // progress is still marked.
        if (!Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode) co_await DownloadInitialAssets(game);
        PreloadIconHolders();
        progress.InitialAssetsLoaded = true;
    } catch (const std::exception& error) {
        game.ErrorCallback(Lumo::Sdk::SdkTransportError::Unknown, ErrorText(error));
    }
}

Routine DownloadAdditionalAssets(GameManager& game) {
    co_await Until([&game] { return game.IsReadyToEnter(); });
    const int64_t size = AssetBundleManager::Instance()->GetDownloadSizeForAllAssets();
    // Nothing left to fetch means that neither event is sent.
    if (size <= 0) co_return;

    // Unscaled time keeps the duration independent of the game's time scale: a start at 12.5 and
    // an end at 42.5 give 30.
    const float start = Time::UnscaledNow();
    ClientAnalyticsManager::Instance()
        ->CreateEvent("AdditionalDownloadStarted")
        .AddProperty("StartTime", start)
        .AddProperty("DownloadSize", size)
        .Send();

    // The signal is made before the download starts, so it can be passed along as the callback and
    // awaited afterwards.
    const Signal downloaded;
    AssetBundleManager::Instance()->DownloadAllAssetBundles(downloaded);
    co_await downloaded.Called();
    ClientAnalyticsManager::Instance()
        ->CreateEvent("AdditionalAssetsDownloaded")
        .AddProperty("EndTime", Time::UnscaledNow())
        .AddProperty("Duration", Time::UnscaledNow() - start)
        .Send();
}

}  // namespace Velmora
