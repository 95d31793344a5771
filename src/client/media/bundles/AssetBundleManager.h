#pragma once

#include "client/media/bundles/MultiAssetBundleDownloader.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/scene/Scenes.h"

namespace Kestrix::Sdk::AssetBundleManager {

using AssetRequest = Engine::BundleAssetLoad;

/// The one way to content in bundles: it knows from the manifest which bundle holds an asset or a scene, and downloads,
/// loads and unloads it. An unknown asset or bundle name is a `KeyNotFoundException`, except where said.
class AssetBundleManager final : public Engine::Component {
public:
    using Predicate = std::function<bool(const AssetBundleHandler&)>;
    using Download = Handle<MultiAssetBundleDownloader>;
    using ErrorCallback = Action<const std::string&>;

    static void Describe(TypeBuilder<AssetBundleManager>& type);

    /// Made on first use; empty only while the Host ends.
    static Handle<AssetBundleManager> Instance();

    /// Makes every bundle of the next manifest a local one.
    bool LoadAllAssetBundlesFromStreamingAssets = false;

    // The manifest

    /// Throws, and changes nothing, for a bundle that is known already.
    void LoadCollection(const Shared<AssetBundleCollection>& collection);
    /// Throws while any bundle is loaded or busy.
    void UnloadCollection();
    /// Whether a download, an abort or an unload is under way.
    bool HasActiveHandlers() const;
    void SetAssetBundleVariant(const std::string& bundleName, const std::string& variant);

    // Questions. Those about an asset's bundles include the dependencies.

    bool HasAsset(const std::string& assetName) const { return _assetLocations.Contains(assetName); }
    std::string GetBundleName(const std::string& asset) const { return _assetLocations.At(asset); }
    /// Whether they are loaded.
    bool HasAssetBundlesForAsset(const std::string& assetName) const;
    bool HasCachedAssetBundlesForAsset(const std::string& assetName) const;
    bool HasCachedAssetBundlesWhere(const Predicate& predicate) const;
    /// False for an unknown bundle.
    bool IsAssetBundleDownloading(const std::string& bundleName) const;
    bool IsAssetDownloading(const std::string& asset) const { return IsAssetBundleDownloading(GetBundleName(asset)); }

    // The bytes of the bundles that are neither loaded nor cached.

    int64_t GetDownloadSizeForAsset(const std::string& assetName) const;
    int64_t GetDownloadSizeForAssets(const List<std::string>& assetNames) const;
    int64_t GetDownloadSizeForAllAssets() const;
    /// Without dependencies.
    int64_t GetDownloadSizeWhere(const Predicate& predicate) const;

    // Downloads, which leave the bundles loaded. With nothing to do they call `success` at once. A routine can
    // `co_await` what they return.

    Download DownloadAssetBundlesForAsset(const std::string& assetName, Action<> success = {}, ErrorCallback error = {},
                                          Action<float> progress = {});
    Download DownloadAssetBundlesForAssets(const List<std::string>& assetNames, Action<> success = {},
                                           ErrorCallback error = {}, Action<float> progress = {});
    Download DownloadAssetBundle(const std::string& bundleName, Action<> success = {}, ErrorCallback error = {},
                                 Action<float> progress = {});
    /// Calls nothing back when the predicate accepts no bundle.
    Download DownloadAssetBundlesWhere(const Predicate& predicate, Action<> success = {}, ErrorCallback error = {},
                                       Action<float> progress = {});
    /// Leaves the cached ones alone.
    Download DownloadAllAssetBundles(Action<> success = {}, ErrorCallback error = {}, Action<float> progress = {});
    /// The downloads are not told.
    void CancelAllAssetBundleDownloads();

    /// `unloaded` is never called for a bundle that is not loaded.
    void UnloadAssetBundle(const std::string& assetBundle, bool unloadAllAssets, Action<> unloaded = {});
    void UnloadAllAssetBundles(bool unloadAllAssets, Action<> unloaded = {});

    // Loading throws while the bundle is not loaded. `type` narrows it to one kind of asset.

    using Assets = std::vector<Shared<Engine::Asset>>;
    using Kind = const std::type_info&;

    Shared<Engine::Asset> LoadAsset(const std::string& assetName, Kind type = typeid(Engine::Asset)) const;
    template <class T>
    Shared<T> LoadAsset(const std::string& assetName) const {
        return LoadAsset(assetName, typeid(T)).template As<T>();
    }
    Assets LoadAllAssets(const std::string& bundleName, Kind type = typeid(Engine::Asset)) const;
    Assets LoadAssetWithSubAssets(const std::string& assetName, Kind type = typeid(Engine::Asset)) const;
    Shared<AssetRequest> LoadAssetAsync(const std::string& assetName, Kind type = typeid(Engine::Asset)) const;
    Shared<AssetRequest> LoadAllAssetsAsync(const std::string& bundleName, Kind type = typeid(Engine::Asset)) const;
    Shared<AssetRequest> LoadAssetWithSubAssetsAsync(const std::string& assetName,
                                                     Kind type = typeid(Engine::Asset)) const;

    // The caller sees to it that the scene's bundles are loaded.
    void LoadScene(const std::string& sceneName, Engine::LoadMode mode) const;
    Shared<Engine::SceneLoad> LoadSceneAsync(const std::string& sceneName, Engine::LoadMode mode) const;

private:
    using Handlers = MultiAssetBundleDownloader::Handlers;
    using HandlersByName = OrderedMap<std::string, Shared<AssetBundleHandler>>;

    void OnCreate() override;

    const Shared<AssetBundleHandler>& HandlerOf(const std::string& assetName) const;
    Handlers HandlersWhere(const Predicate& predicate) const;
    Handlers WithDependencies(const Handlers& handlers) const;
    Handlers NeededFor(const List<std::string>& assetNames) const;

    HandlersByName _currentHandlers;
    OrderedMap<std::string, HandlersByName> _availableVariants;
    OrderedMap<std::string, std::string> _assetLocations;
};

}  // namespace Kestrix::Sdk::AssetBundleManager
