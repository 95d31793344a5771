/*
 * Awaits a download whose success callback starts the asset's load, then awaits that load, hands
 * out the asset and unloads its bundle.
 */
#include "client/media/bundles/TakeAsset.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "core/logging/Console.h"

namespace Kestrix::Sdk::AssetBundleManager {

Engine::Routine TakeAsset(std::string assetName, const std::type_info& type, Shared<Engine::Asset>& asset) {
    const Handle<AssetBundleManager> bundles = AssetBundleManager::Instance();
    // The load begins inside the callback: a frame later, another taker may have unloaded the bundle.
    const auto request = New<Shared<AssetRequest>>();
    const auto load = [bundles, assetName, &type, request] { *request = bundles->LoadAssetAsync(assetName, type); };
    try {
        // Looked up first, so an unknown asset throws here and is logged before any download
        // starts.
        const std::string bundleName = bundles->GetBundleName(assetName);
        co_await bundles->DownloadAssetBundlesForAsset(assetName, load, Console::LogError);
        // Still empty when the download failed or was cancelled, as the callback then never ran.
        if (!*request) co_return;
        co_await *request;
        asset = (*request)->FirstAsset();
        if (!asset) Console::LogError(Format("Received invalid asset for '{0}'", assetName));
        // Bundles that this one depends on stay loaded.
        bundles->UnloadAssetBundle(bundleName, false);
    } catch (const KeyNotFoundException& error) {
        Console::LogException(error);
    }
}

}  // namespace Kestrix::Sdk::AssetBundleManager
