/*
 * Reads the manifest of asset bundles from JSON, given as text or downloaded, and looks up names
 * in its entries. The described fields tie the JSON keys to the members. `Parse` refuses a
 * manifest with null entries, which `DeepCopy` relies on when it follows each pointer. The
 * download polls its request once a frame and ends in either the success or the error callback.
 */
#include "client/media/bundles/AssetBundleCollection.h"

#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/net/HttpRequest.h"

namespace Kestrix::Sdk::AssetBundleManager {

DESCRIBE(AssetBundleDescription) {
    using D = AssetBundleDescription;
    // These strings are the keys in stored manifests; renaming a member is harmless to them,
    // changing a string is not.
    type.Field("_bundleCrc", &D::BundleCrc)
        .Field("_versionHash", &D::VersionHash)
        .Field("_assetsHash", &D::AssetsHash)
        .Field("_name", &D::Name)
        .Field("_objectIds", &D::ObjectIds)
        .Field("_assetNames", &D::AssetNames)
        .Field("_variant", &D::Variant)
        .Field("_scenes", &D::Scenes)
        .Field("_dependencies", &D::Dependencies)
        .Field("_priority", &D::Priority)
        .Field("_streamingAssets", &D::StreamingAssets)
        .Field("_size", &D::Size)
        .Field("_inStreamingAssets", &D::InStreamingAssets)
        .Field("_url", &D::Url);
}

std::string AssetBundleDescription::FullName() const {
    // Name `ui` with variant `hd` gives `ui.hd`; with no variant it is plain `ui`, without a
    // trailing dot.
    return Variant.empty() ? Name : Format("{0}.{1}", Name, Variant);
}

Optional<std::string> AssetBundleDescription::FindAssetName(std::string_view guid) const {
    const int position = ObjectIds.IndexOf(guid);
    // Covers a GUID that is not listed as well as an `AssetNames` shorter than `ObjectIds`:
    // position 4 among four names finds nothing.
    if (!AssetNames.HasIndex(position)) return std::nullopt;
    return AssetNames[position];
}

Shared<AssetBundleDescription> AssetBundleDescription::DeepCopy() const {
    return New<AssetBundleDescription>(*this);
}

DESCRIBE(AssetBundleCollection) {
    using C = AssetBundleCollection;
    type.Field("_descriptions", &C::Descriptions)
        .Field("_platform", &C::Platform)
        .Field("_commitHash", &C::CommitHash)
        .Field("_timestamap", &C::Timestamap);
}

Shared<AssetBundleCollection> AssetBundleCollection::Parse(std::string_view json) {
    const auto collection = Json::Read<Shared<AssetBundleCollection>>(json);
    if (!collection) throw FormatException("The manifest is empty");
    if (collection->Descriptions.Contains(nullptr)) throw FormatException("The manifest has an empty entry");
    return collection;
}

// The address and the callbacks are taken by value, because the routine goes on after the call has
// returned.
Engine::Routine AssetBundleCollection::DownloadCollection(std::string url,
                                                          Action<Shared<AssetBundleCollection>> success,
                                                          Action<const std::string&> error, Action<float> progress) {
    const Engine::HttpRequest request(url);
    if (progress) progress(0);
    while (!request.IsDone()) {
        co_await Engine::NextFrame();
        if (progress) progress(request.Progress());
    }

    std::string failure = request.Response().Error;
    Shared<AssetBundleCollection> collection;
    try {
        // A manifest that cannot be parsed ends up in `failure` like a failed transfer, so the
        // caller hears of both through `error`.
        if (failure.empty()) collection = Parse(request.Response().Text());
    } catch (const std::exception& parseError) {
        failure = parseError.what();
    }
    // Called outside the `try`, so an exception from the callback is not mistaken for a bad
    // manifest.
    if (collection && success) success(collection);
    if (!collection && error) {
        error(Format("Failed to download AssetBundleCollection from '{0}' with error '{1}')", url, failure));
    }
}

Shared<AssetBundleCollection> AssetBundleCollection::DeepCopy() const {
    const auto copy = New<AssetBundleCollection>(*this);
    // Copying the collection copies only the pointers. Each is replaced by a copy of its entry, so
    // changes to one collection do not show in the other.
    for (Shared<AssetBundleDescription>& description : copy->Descriptions) description = description->DeepCopy();
    return copy;
}

}  // namespace Kestrix::Sdk::AssetBundleManager
