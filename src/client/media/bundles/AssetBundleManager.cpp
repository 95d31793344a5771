/*
 * Resolves asset and bundle names to bundle handlers, and through them answers questions, starts
 * downloads, loads assets and unloads bundles. An asset's name goes through two maps, first to a
 * bundle name and then to the handler of that bundle's current variant; LoadCollection has to fill
 * both before a lookup can succeed. Downloads drop the bundles that are loaded already and leave
 * the rest to MultiAssetBundleDownloader. The instance sits in a slot per Host, which OnCreate
 * fills.
 */
#include "client/media/bundles/AssetBundleManager.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/scene/Host.h"

namespace Kestrix::Sdk::AssetBundleManager {
namespace {

using namespace Engine;
using Handler = Shared<AssetBundleHandler>;
using Download = AssetBundleManager::Download;

Handle<AssetBundleManager>& Registered() {
    return PerHost<Handle<AssetBundleManager>>();
}

bool IsLoaded(const Handler& handler) {
    return handler->IsDownloaded();
}

bool IsCached(const Handler& handler) {
    return handler->Cached();
}

// A loaded bundle is not asked whether it is cached, which matters because Cached can throw for
// one without an address.
bool NeedsNetwork(const Handler& handler) {
    return !IsLoaded(handler) && !IsCached(handler);
}

// Empty, Downloaded and Error count as idle, so a failed bundle does not block UnloadCollection.
bool IsBusy(const Handler& handler) {
    using enum AssetBundleState;
    return handler->State() == Downloading || handler->State() == Aborting || handler->State() == Unloading;
}

int64_t SizeToDownload(const List<Handler>& handlers) {
    int64_t size = 0;
    for (const Handler& handler : handlers.Where(NeedsNetwork)) size += handler->AssetBundleSize();
    return size;
}

// Cached bundles stay in the list, since they still have to be loaded. If all are loaded already,
// the list is empty and Start calls the success callback before it returns.
Download DownloadMissing(const List<Handler>& handlers, MultiAssetBundleDownloader::Callbacks callbacks) {
    return MultiAssetBundleDownloader::Start(handlers.Where(std::not_fn(IsLoaded)), std::move(callbacks));
}

bool WarnIfNone(const List<Handler>& handlers) {
    if (handlers.empty()) Console::LogWarning("Couldn't find any AssetBundle matching search function!");
    return handlers.empty();
}

}  // namespace

DESCRIBE(AssetBundleManager) {
    type.Base<Component>().FIELDS(LoadAllAssetBundlesFromStreamingAssets);
}

Handle<AssetBundleManager> AssetBundleManager::Instance() {
    // Relies on OnCreate having filled the slot by the time AddComponent returns, as the slot is
    // what is handed out.
    if (!Registered() && !Host::IsEnding())
        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    return Registered();
}

void AssetBundleManager::OnCreate() {
    if (Registered()) {
        Console::LogError("Created duplicate instance of AssetBundleManager, destroying duplicate...");
        return Destroy();
    }
    Owner().KeepAcrossScenes();
    Registered() = this;
}

void AssetBundleManager::LoadCollection(const Shared<AssetBundleCollection>& collection) {
    // Works on copies that are moved in only after each Add has gone through, so a duplicate that
    // throws halfway leaves the maps as they were.
    auto variants = _availableVariants;
    for (const Shared<AssetBundleDescription>& description : collection->Descriptions) {
        if (LoadAllAssetBundlesFromStreamingAssets) description->InStreamingAssets = true;
        variants.GetOrAdd(description->Name).Add(description->Variant, New<AssetBundleHandler>(description, *this));
    }
    HandlersByName current = _currentHandlers;
    // The variant listed first becomes the current one: for a bundle listed as `hd` and then `sd`,
    // `hd` is used until SetAssetBundleVariant picks the other.
    for (const auto& [name, handlers] : variants) current.Add(name, handlers.EntryAt(0).second);

    _availableVariants = std::move(variants);
    _currentHandlers = std::move(current);
    for (const Shared<AssetBundleDescription>& description : collection->Descriptions) {
        // Variants of a bundle may list the same assets, so a repeated name is skipped and the
        // first entry stands. The bundle's name is stored rather than its handler, so switching
        // variants leaves this map valid.
        for (const std::string& asset : description->AssetNames) _assetLocations.TryAdd(asset, description->Name);
    }
}

void AssetBundleManager::UnloadCollection() {
    if (HasActiveHandlers() || _currentHandlers.Values().Any(IsLoaded)) {
        throw InvalidOperationException(
            "Cannot unload collection, make sure that all AssetBundles has been unloaded and no active downloads or "
            "unloads are going on when calling this method");
    }
    _currentHandlers.Clear();
    _availableVariants.Clear();
    _assetLocations.Clear();
}

bool AssetBundleManager::HasActiveHandlers() const {
    return _currentHandlers.Values().Any(IsBusy);
}

void AssetBundleManager::SetAssetBundleVariant(const std::string& bundleName, const std::string& variant) {
    // Both lookups throw before anything is set, so an unknown bundle or variant leaves the
    // current choice in place.
    _currentHandlers.Set(bundleName, _availableVariants.At(bundleName).At(variant));
}

const Handler& AssetBundleManager::HandlerOf(const std::string& assetName) const {
    return _currentHandlers.At(_assetLocations.At(assetName));
}

List<Handler> AssetBundleManager::HandlersWhere(const Predicate& predicate) const {
    return _currentHandlers.Values().Where([&](const Handler& handler) { return predicate(*handler); });
}

/// The dependencies first, and each bundle once.
List<Handler> AssetBundleManager::WithDependencies(const Handlers& handlers) const {
    HandlersByName all;
    for (const Handler& handler : handlers) {
        // Follows only the names that the given handlers list, one level deep. The lookup runs
        // even for a name that is in already, and throws for an unknown one.
        for (const std::string& name : handler->Description().Dependencies) all.TryAdd(name, _currentHandlers.At(name));
    }
    // Comes second so that the dependencies stay in front. If A needs C, and B needs A and C, the
    // first loop adds C and A; this one skips A and adds B, which gives C, A, B.
    for (const Handler& handler : handlers) all.TryAdd(handler->AssetBundleName(), handler);
    return all.Values();
}

List<Handler> AssetBundleManager::NeededFor(const List<std::string>& assetNames) const {
    return WithDependencies(assetNames.Select([this](const std::string& name) { return HandlerOf(name); }));
}

bool AssetBundleManager::HasAssetBundlesForAsset(const std::string& assetName) const {
    return NeededFor({assetName}).All(IsLoaded);
}

bool AssetBundleManager::HasCachedAssetBundlesForAsset(const std::string& assetName) const {
    return NeededFor({assetName}).All(IsCached);
}

bool AssetBundleManager::HasCachedAssetBundlesWhere(const Predicate& predicate) const {
    const Handlers accepted = HandlersWhere(predicate);
    // All would hold for an empty list, so a predicate that matches nothing is answered with false
    // first.
    return !WarnIfNone(accepted) && WithDependencies(accepted).All(IsCached);
}

bool AssetBundleManager::IsAssetBundleDownloading(const std::string& bundleName) const {
    const Handler handler = _currentHandlers.ValueOr(bundleName);
    return handler && handler->State() == AssetBundleState::Downloading;
}

int64_t AssetBundleManager::GetDownloadSizeForAsset(const std::string& assetName) const {
    return SizeToDownload(NeededFor({assetName}));
}

int64_t AssetBundleManager::GetDownloadSizeForAssets(const List<std::string>& assetNames) const {
    return SizeToDownload(NeededFor(assetNames));
}

int64_t AssetBundleManager::GetDownloadSizeForAllAssets() const {
    // The dependencies are among the bundles, but one that names an unknown bundle is an error here as elsewhere.
    return SizeToDownload(WithDependencies(_currentHandlers.Values()));
}

int64_t AssetBundleManager::GetDownloadSizeWhere(const Predicate& predicate) const {
    // Can be less than what DownloadAssetBundlesWhere fetches for the same predicate, because that
    // one adds the dependencies.
    return SizeToDownload(HandlersWhere(predicate));
}

Download AssetBundleManager::DownloadAssetBundlesForAsset(const std::string& assetName, Action<> success,
                                                          ErrorCallback error, Action<float> progress) {
    return DownloadMissing(NeededFor({assetName}), {success, error, progress});
}

Download AssetBundleManager::DownloadAssetBundlesForAssets(const List<std::string>& assetNames, Action<> success,
                                                           ErrorCallback error, Action<float> progress) {
    return DownloadMissing(NeededFor(assetNames), {success, error, progress});
}

Download AssetBundleManager::DownloadAssetBundle(const std::string& bundleName, Action<> success, ErrorCallback error,
                                                 Action<float> progress) {
    return DownloadMissing(WithDependencies({_currentHandlers.At(bundleName)}), {success, error, progress});
}

Download AssetBundleManager::DownloadAssetBundlesWhere(const Predicate& predicate, Action<> success,
                                                       ErrorCallback error, Action<float> progress) {
    const Handlers accepted = HandlersWhere(predicate);
    if (WarnIfNone(accepted)) return {};
    return DownloadMissing(WithDependencies(accepted), {success, error, progress});
}

Download AssetBundleManager::DownloadAllAssetBundles(Action<> success, ErrorCallback error, Action<float> progress) {
    // When each bundle is loaded or cached, the list is empty and `success` is called at once,
    // with the cached ones still not loaded.
    return DownloadMissing(_currentHandlers.Values().Where(NeedsNetwork), {success, error, progress});
}

void AssetBundleManager::CancelAllAssetBundleDownloads() {
    // The group downloads end first. A cancelled load raises neither Succeeded nor Failed, so they
    // would otherwise go on waiting for it.
    MultiAssetBundleDownloader::CancelAll();
    for (const auto& [name, handler] : _currentHandlers) handler->CancelLoadAssetBundle();
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundle, bool unloadAllAssets, Action<> unloaded) {
    _currentHandlers.At(assetBundle)->UnloadAssetBundle(unloadAllAssets, std::move(unloaded));
}

void AssetBundleManager::UnloadAllAssetBundles(bool unloadAllAssets, Action<> unloaded) {
    const Handlers loaded = _currentHandlers.Values().Where(IsLoaded);
    // One more than the bundles, for this call itself: there may be none.
    const auto countDown = [left = New<int>(loaded.Count() + 1), unloaded] {
        // The copies given to the bundles share one counter. With two loaded bundles it starts at
        // 3, they bring it to 1 and the final call to 0; with none it starts at 1 and that call
        // alone ends it. The extra count also keeps `unloaded` from running inside the loop if a
        // bundle reports at once.
        if (--*left == 0 && unloaded) unloaded();
    };
    for (const Handler& handler : loaded) handler->UnloadAssetBundle(unloadAllAssets, countDown);
    countDown();
}

Shared<Asset> AssetBundleManager::LoadAsset(const std::string& assetName, Kind type) const {
    return HandlerOf(assetName)->AssetBundle().Load(assetName, type);
}

AssetBundleManager::Assets AssetBundleManager::LoadAllAssets(const std::string& bundleName, Kind type) const {
    return _currentHandlers.At(bundleName)->AssetBundle().LoadAll(type);
}

AssetBundleManager::Assets AssetBundleManager::LoadAssetWithSubAssets(const std::string& assetName, Kind type) const {
    return HandlerOf(assetName)->AssetBundle().LoadWithSubAssets(assetName, type);
}

Shared<AssetRequest> AssetBundleManager::LoadAssetAsync(const std::string& assetName, Kind type) const {
    return HandlerOf(assetName)->AssetBundle().LoadAsync(assetName, type);
}

Shared<AssetRequest> AssetBundleManager::LoadAllAssetsAsync(const std::string& bundleName, Kind type) const {
    return _currentHandlers.At(bundleName)->AssetBundle().LoadAllAsync(type);
}

Shared<AssetRequest> AssetBundleManager::LoadAssetWithSubAssetsAsync(const std::string& assetName, Kind type) const {
    return HandlerOf(assetName)->AssetBundle().LoadWithSubAssetsAsync(assetName, type);
}

void AssetBundleManager::LoadScene(const std::string& sceneName, LoadMode mode) const {
    // The name is not looked up in the maps, so a wrong one raises no KeyNotFoundException here.
    Scenes::Load(sceneName, mode);
}

Shared<SceneLoad> AssetBundleManager::LoadSceneAsync(const std::string& sceneName, LoadMode mode) const {
    return Scenes::LoadAsync(sceneName, mode);
}

}  // namespace Kestrix::Sdk::AssetBundleManager
