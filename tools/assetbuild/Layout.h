#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace AssetBuild {

/// Where the asset build puts things, below the build folder.
struct Layout {
    std::filesystem::path Root;

    /// What ships.
    std::filesystem::path Data() const { return Root / "data"; }
    std::filesystem::path PackedBundles() const { return Data() / "AssetBundles"; }
    std::filesystem::path Manifest() const { return PackedBundles() / "Manifest.json"; }
    /// The content tables that tell an offline session where the manifest and the bundles are.
    std::filesystem::path CollectionTable() const { return Data() / "AssetBundleCollection"; }
    std::filesystem::path BundleTable() const { return Data() / "AssetBundle"; }
    /// A folder of converted files for each bundle.
    std::filesystem::path Bundles() const { return Root / "bundles"; }
    /// Its entry in the manifest; there only while the packed bundle is up to date.
    std::filesystem::path Description(const std::string& bundle) const {
        return Root / "bundle-descriptions" / (bundle + ".json");
    }
    /// Touched whenever anything else changes.
    std::filesystem::path Stamp() const { return Root / "data.stamp"; }

    /// Sorted.
    std::vector<std::string> BundleNames() const;
    /// The other bundles that its file "Dependencies.list" names.
    std::vector<std::string> DependenciesOf(const std::string& bundle) const;
};

}  // namespace AssetBuild
