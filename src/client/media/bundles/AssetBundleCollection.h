#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Kestrix::Sdk::AssetBundleManager {

/// Whether the bundle build placed a bundle in the local folder.
enum class BundleStreamingAssets : int32_t { None, OnlyAssetBundle, AlsoDependencies };
ENUM_NAMES(BundleStreamingAssets, None, OnlyAssetBundle, AlsoDependencies);

/// One entry of the manifest.
struct AssetBundleDescription {
    static void Describe(TypeBuilder<AssetBundleDescription>& type);

    uint32_t BundleCrc = 0;
    /// Keys the download cache, together with the address.
    std::string VersionHash;
    OptionalText AssetsHash;
    std::string Name;
    /// Parallel to `AssetNames`.
    List<std::string> ObjectIds;
    /// Scenes included.
    List<std::string> AssetNames;
    std::string Variant;
    List<std::string> Scenes;
    /// Every bundle that must be loaded with this one: their own dependencies are not followed.
    List<std::string> Dependencies;
    int32_t Priority = 0;
    BundleStreamingAssets StreamingAssets = BundleStreamingAssets::None;
    int64_t Size = 0;
    /// It ships with the program; otherwise it comes from `Url`, which is filled in on the device.
    bool InStreamingAssets = false;
    std::string Url;

    /// The name and the variant: the file's name in the local folder.
    std::string FullName() const;
    Optional<std::string> FindAssetName(std::string_view guid) const;
    Shared<AssetBundleDescription> DeepCopy() const;
};

/// The manifest: every bundle of one platform.
struct AssetBundleCollection {
    static void Describe(TypeBuilder<AssetBundleCollection>& type);

    List<Shared<AssetBundleDescription>> Descriptions;
    int32_t Platform = 0;
    std::string CommitHash;
    /// Stored under this spelling.
    std::string Timestamap;

    /// Throws for a text that is no manifest, and for one with an empty entry.
    static Shared<AssetBundleCollection> Parse(std::string_view json);

    /// Each callback may be absent.
    static Engine::Routine DownloadCollection(std::string url, Action<Shared<AssetBundleCollection>> success,
                                              Action<const std::string&> error, Action<float> progress);

    Shared<AssetBundleCollection> DeepCopy() const;
};

}  // namespace Kestrix::Sdk::AssetBundleManager
