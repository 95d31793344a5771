#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/routines/AsyncOperation.h"

namespace Engine {

class AssetSource;

/// The result of loading from a bundle without waiting. It does not need the bundle to stay loaded.
class BundleAssetLoad : public AsyncOperation {
public:
    /// Empty when nothing was found.
    Shared<Asset> FirstAsset() const { return Assets.empty() ? Shared<Asset>() : Assets.front(); }

    std::vector<Shared<Asset>> Assets;
};

/// A loaded bundle. Until `Unload`, its assets and scenes can also be found by name, as other bundles' files need to.
///
/// Each load takes the kind of asset wanted, by default any. The direct ones throw for a bad file or an unloaded
/// bundle; the others log that, fail their operation and are always done in the next frame.
class AssetBundle {
public:
    explicit AssetBundle(Shared<AssetSource> files);

    /// Empty when the bundle has no such asset.
    Shared<Asset> Load(std::string_view name, const std::type_info& type = typeid(Asset)) const;
    template <class T>
    Shared<T> Load(std::string_view name) const {
        return Load(name, typeid(T)).template As<T>();
    }
    std::vector<Shared<Asset>> LoadAll(const std::type_info& type = typeid(Asset)) const;
    /// The asset, then what else its file holds.
    std::vector<Shared<Asset>> LoadWithSubAssets(std::string_view name,
                                                 const std::type_info& type = typeid(Asset)) const;

    Shared<BundleAssetLoad> LoadAsync(std::string_view name, const std::type_info& type = typeid(Asset)) const;
    Shared<BundleAssetLoad> LoadAllAsync(const std::type_info& type = typeid(Asset)) const;
    Shared<BundleAssetLoad> LoadWithSubAssetsAsync(std::string_view name,
                                                   const std::type_info& type = typeid(Asset)) const;

    /// With `unloadAllAssets`, the templates taken from it are destroyed as well.
    void Unload(bool unloadAllAssets);
    bool IsLoaded() const { return static_cast<bool>(_files); }

private:
    const AssetSource& Files() const;

    Shared<AssetSource> _files;
};

}  // namespace Engine
