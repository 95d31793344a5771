/*
 * Turns each bundle folder into one packed file and keeps the index files that lead to them.
 * PackBundles first deletes packed files that have lost their folder, then packs the bundles that
 * lack a packed file or a description. Pack leaves each bundle's manifest entry on disk as its
 * description, so a later run can rebuild the whole manifest without packing unchanged bundles
 * again. The manifest is written from those entries, and the two content tables are derived from
 * the same list.
 */
#include "assetbuild/Bundles.h"

#include "assetbuild/Conversion.h"
#include "core/io/Files.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/bundles/BundleWriter.h"

namespace AssetBuild {
namespace {

// The manifest's own names.
// NOLINTBEGIN(readability-identifier-naming)
/// An entry of the manifest, in the form that the client reads. Every bundle made here ships with the game.
struct ManifestEntry {
    std::uint32_t _bundleCrc = 0;
    std::string _versionHash;
    std::string _assetsHash;
    std::string _name;
    List<std::string> _objectIds;
    List<std::string> _assetNames;
    std::string _variant;
    List<std::string> _scenes;
    List<std::string> _dependencies;
    int _priority = 0;
    int _streamingAssets = 1;
    std::int64_t _size = 0;
    bool _inStreamingAssets = true;
    std::string _url;

    static void Describe(TypeBuilder<ManifestEntry>& type) {
        type.FIELDS(_bundleCrc, _versionHash, _assetsHash, _name, _objectIds, _assetNames, _variant, _scenes,
                    _dependencies, _priority, _streamingAssets, _size, _inStreamingAssets, _url);
    }
};

// Only the descriptions are filled in here. The other fields keep their defaults, so the same
// bundles give the same text on each run, which the comparison in WriteIfChanged relies on.
struct Manifest {
    List<ManifestEntry> _descriptions;
    int _platform = 0;
    std::string _commitHash;
    std::string _timestamap;
    // NOLINTEND(readability-identifier-naming)

    static void Describe(TypeBuilder<Manifest>& type) {
        type.FIELDS(_descriptions, _platform, _commitHash, _timestamap);
    }
};

REGISTER_TYPE(ManifestEntry);
REGISTER_TYPE(Manifest);

void Pack(const std::string& name, const Layout& layout) {
    const Engine::FolderSource folder(layout.Bundles() / name);
    // The map sorts the files by path, so neither the packing nor the choice between files of one
    // stem depends on the order in which the folder lists them.
    std::map<std::string, std::string> files;
    for (const std::string& path : folder.List()) files.emplace(path, folder.Read(path));
    const Engine::PackedBundle packed = Engine::PackBundle(files);

    // The dependencies stay empty here, because PackBundles sets them afresh on each run.
    ManifestEntry entry{._bundleCrc = packed.Crc,
                        ._versionHash = packed.VersionHash,
                        ._assetsHash = packed.VersionHash,
                        ._name = name,
                        ._size = std::int64_t(packed.Bytes.size())};
    for (const auto& [path, bytes] : files) {
        const Engine::AssetFile file{&folder, path};
        if (file.Extension() == ".scene") entry._scenes.Add(file.Stem());
        // A list is packed but gets no asset name. Of several files with one stem, the first by
        // path stands for all: Door.asset and Door.png give one name, Door, and one object id,
        // that of Door.asset. Names and ids are added in pairs, so equal indexes belong together.
        if (file.Extension() == ".list" || entry._assetNames.Contains(file.Stem())) continue;
        entry._assetNames.Add(file.Stem());
        entry._objectIds.Add(name + "/" + file.Name());
    }
    WriteFile(layout.PackedBundles() / name, packed.Bytes);
    // Written after the bundle: if there was no description before and writing the bundle throws,
    // there is still none, and the next run packs it again.
    WriteFile(layout.Description(name), Json::Write(entry));
}

int DeleteStrays(const Layout& layout) {
    // Collected first and removed afterwards, as it is unspecified whether a directory iterator
    // notices files that are deleted while it runs.
    std::vector<Path> strays;
    for (const auto& entry : std::filesystem::directory_iterator(layout.PackedBundles())) {
        if (entry != layout.Manifest() && !exists(layout.Bundles() / entry.path().filename())) strays.push_back(entry);
    }
    for (const Path& stray : strays) remove_all(stray);
    return int(strays.size());
}

// An unchanged file is left untouched and so keeps its modification time.
void WriteIfChanged(const Path& file, const std::string& text) {
    if (!exists(file) || Files::ReadText(file) != text) WriteFile(file, text);
}

/// Their addresses are relative to the data folder, which is the content network of an offline session.
void WriteTables(const Manifest& manifest, const Layout& layout) {
    const auto address = [&](const Path& file) { return file.lexically_relative(layout.Data()).string(); };
    List<OrderedMap<std::string, std::string>> collections, bundles;
    // Both platforms get rows that point to the same files: three bundles make two collection rows
    // and six bundle rows.
    for (const std::string platform : {"Android", "iOS"}) {
        collections.Add({{"Platform", platform}, {"CollectionUrl", address(layout.Manifest())}});
        for (const ManifestEntry& entry : manifest._descriptions) {
            bundles.Add({{"Platform", platform},
                         {"Name", entry._name},
                         {"AssetBundleUrl", address(layout.PackedBundles() / entry._name)}});
        }
    }
    WriteIfChanged(layout.CollectionTable(), Json::Write(collections));
    WriteIfChanged(layout.BundleTable(), Json::Write(bundles));
}

}  // namespace

int PackBundles(const Layout& layout) {
    // DeleteStrays iterates over this folder and would throw if it did not exist.
    create_directories(layout.PackedBundles());
    int changes = DeleteStrays(layout);
    Manifest manifest;
    for (const std::string& name : layout.BundleNames()) {
        // The packed file is tested too, since DeleteStrays leaves descriptions behind: a bundle
        // whose folder went away and came back may have a description but no packed file.
        if (!exists(layout.Description(name)) || !exists(layout.PackedBundles() / name)) {
            Pack(name, layout);
            ++changes;
        }
        manifest._descriptions.Add(Json::Read<ManifestEntry>(Files::ReadText(layout.Description(name))));
        // Throws on a name that is no other bundle, before the manifest or the tables are written,
        // so the previous ones stay as they were.
        manifest._descriptions.back()._dependencies = layout.DependenciesOf(name);
    }
    WriteIfChanged(layout.Manifest(), Json::Write(manifest));
    WriteTables(manifest, layout);
    return changes;
}

}  // namespace AssetBuild
