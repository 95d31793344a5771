/*
 * Loads assets by name or by type from one mounted source, by forwarding to `Resources` with that
 * source as the only one to search. The direct loads finish or throw at once. The async ones run
 * the same code inside `StartLoad`, which puts the finished operation into a per-Host queue, and
 * the Loading hook empties that queue and completes each one. Construction mounts the source and
 * `Unload` unmounts it; from then on `Files` makes the loads throw.
 */
#include "engine/assets/bundles/AssetBundle.h"

#include <utility>

#include "core/logging/Console.h"
#include "core/types/TypeInfo.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Host.h"

namespace Engine {
namespace {

using Assets = std::vector<Shared<Asset>>;

struct UnannouncedLoads {
    std::vector<std::pair<Shared<BundleAssetLoad>, std::string>> WithErrors;
};

const FrameHook s_announceLoads{
    Phase::Loading, [] {
        // The queue is swapped for an empty one first, so a load that starts during a `Complete`
        // cannot grow the vector being walked.
        for (const auto& [load, error] : std::exchange(PerHost<UnannouncedLoads>().WithErrors, {}))
            load->Complete(error);
    }};

/// The work is done at once, while the bundle is certain to be there; only the news waits for the next frame.
template <class Work>
Shared<BundleAssetLoad> StartLoad(Work work) {
    const auto load = New<BundleAssetLoad>();
    std::string error;
    try {
        load->Assets = work();
    } catch (const std::exception& failure) {
        Console::LogException(failure);
        error = failure.what();
    }
    PerHost<UnannouncedLoads>().WithErrors.emplace_back(load, error);
    return load;
}

}  // namespace

AssetBundle::AssetBundle(Shared<AssetSource> files) : _files(std::move(files)) {
    Resources::Mount(_files);
}

Shared<Asset> AssetBundle::Load(std::string_view name, const std::type_info& type) const {
    return Resources::Load(type, name, &Files());
}

Assets AssetBundle::LoadAll(const std::type_info& type) const {
    return Resources::LoadAll(type, Files());
}

Assets AssetBundle::LoadWithSubAssets(std::string_view name, const std::type_info& type) const {
    Shared<Asset> main = Load(name, type);
    // No asset of that type has the name, but the file may still hold one as a part, so it is
    // taken as whatever it is.
    if (!main) main = Load(name);
    if (!main) return {};

    Assets assets = main->SubAssets();
    assets.insert(assets.begin(), main);
    // The main asset is filtered as well, so after the fallback the result may be parts only, or
    // nothing.
    std::erase_if(assets, [&](const Shared<Asset>& asset) { return !asset->GetType().Is(type); });
    return assets;
}

Shared<BundleAssetLoad> AssetBundle::LoadAsync(std::string_view name, const std::type_info& type) const {
    return StartLoad([&] {
        const Shared<Asset> asset = Load(name, type);
        return asset ? Assets{asset} : Assets{};
    });
}

Shared<BundleAssetLoad> AssetBundle::LoadAllAsync(const std::type_info& type) const {
    return StartLoad([&] { return LoadAll(type); });
}

Shared<BundleAssetLoad> AssetBundle::LoadWithSubAssetsAsync(std::string_view name, const std::type_info& type) const {
    return StartLoad([&] { return LoadWithSubAssets(name, type); });
}

void AssetBundle::Unload(bool unloadAllAssets) {
    // Emptying `_files` first makes a second call do nothing, while the local reference keeps the
    // source alive until it is unmounted.
    if (const Shared<AssetSource> files = std::exchange(_files, {})) Resources::Unmount(*files, unloadAllAssets);
}

const AssetSource& AssetBundle::Files() const {
    if (!_files) throw InvalidOperationException("The bundle has been unloaded");
    return *_files;
}

}  // namespace Engine
