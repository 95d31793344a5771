#pragma once

#include "client/media/bundles/AssetBundleCollection.h"

namespace Engine {
class AssetBundle;
class Component;
struct BundleLocation;
}  // namespace Engine

namespace Kestrix::Sdk::AssetBundleManager {

enum class AssetBundleState : int32_t { Empty, Downloading, Downloaded, Aborting, Unloading, Error };
ENUM_NAMES(AssetBundleState, Empty, Downloading, Downloaded, Aborting, Unloading, Error);

/// The life of one bundle: fetching it with retries, cancelling that, and unloading it. Only the manager drives it.
class AssetBundleHandler final : public Object {
public:
    AssetBundleHandler(Shared<AssetBundleDescription> description, Engine::Component& routineHost);

    /// A cancelled load raises neither of the first two.
    Event<AssetBundleHandler&> Succeeded;
    Event<AssetBundleHandler&, const std::string&> Failed;
    Event<AssetBundleHandler&, float> Progressed;

    AssetBundleState State() const { return _state; }
    bool IsDownloaded() const { return _state == AssetBundleState::Downloaded; }
    const AssetBundleDescription& Description() const { return *_description; }
    int64_t AssetBundleSize() const { return _description->Size; }
    int32_t AssetBundlePriority() const { return _description->Priority; }
    const std::string& AssetBundleName() const { return _description->Name; }

    /// Throws while it is not loaded.
    Engine::AssetBundle& AssetBundle() const;
    /// Whether loading it needs no network. Throws for a downloadable bundle without an address.
    bool Cached() const;

    void LoadAssetBundle();
    void CancelLoadAssetBundle();
    /// Without a loaded bundle nothing happens, and `unloaded` is never called.
    void UnloadAssetBundle(bool unloadAllAssets, Action<> unloaded);

private:
    /// Where the bundle is, as its errors name it.
    std::string Address() const;
    Engine::BundleLocation Location() const;
    Engine::Routine CoLoad();
    Engine::Routine CoUnload(bool unloadAllAssets, Action<> unloaded);
    bool EndIfAborting();
    void Fail(const std::string& error);

    Engine::Component& _routineHost;
    Shared<AssetBundleDescription> _description;
    Shared<Engine::AssetBundle> _assetBundle;
    AssetBundleState _state = AssetBundleState::Empty;
    bool _loadAfterUnload = false;
};

}  // namespace Kestrix::Sdk::AssetBundleManager
