/*
 * Finds, downloads and completes the asset bundle manifest in a chain of callbacks.
 * `GetCollectionUrl` takes the address from the content rows, `DownloadCollection` fetches and
 * parses the file, and `AddBundleUrls` looks up the bundles' rows and writes their addresses into
 * it. A null manifest passed along the chain stands for failure, whether the address, the download
 * or the parsing was at fault.
 */
#include "game/assets/AssetBundleContentHelper.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "core/logging/Console.h"
#include "engine/platform/Device.h"
#include "model/content/AssetBundles.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/services/DeviceContentService.h"

namespace Velmora::AssetBundleContentHelper {
namespace {

using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
using Lumo::Sdk::CommandPipeline;
using BundleRow = Model::Content::AssetBundle;
using CollectionRow = Model::Content::AssetBundleCollection;

/// The service knows two platforms, and a desktop takes the bundles of the second.
std::string PlatformName() {
    return Engine::Device::Platform() == Engine::PlatformKind::IPhone ? "iOS" : "Android";
}

/// The rows of this platform.
template <class Row>
void LoadRows(CommandPipeline& pipeline, const std::string& table, Action<List<Shared<Row>>> onRows) {
    pipeline.LoadContent(table + "[]", table, false, [onRows](const Lumo::Sdk::Content& content) {
        // Empty entries are dropped before their platform is read.
        const auto isOurs = [](const Shared<Row>& row) { return row && row->Platform == PlatformName(); };
        onRows(content.Cast<List<Shared<Row>>>()->Where(isOurs));
    });
}

void GetCollectionUrl(CommandPipeline& pipeline, Action<std::string> onUrl) {
    LoadRows<CollectionRow>(pipeline, "AssetBundleCollection", [&pipeline, onUrl](const auto& rows) {
        // Only the first matching row counts. An empty address means that there is none, and
        // `DownloadCollection` recognises it.
        onUrl(rows.empty() ? "" : pipeline.ResolveCdnUrl(rows.front()->CollectionUrl));
    });
}

void GetAssetBundles(CommandPipeline& pipeline, Action<List<Shared<BundleRow>>> onContentBundles) {
    LoadRows<BundleRow>(pipeline, "AssetBundle", std::move(onContentBundles));
}

Manifest Parse(ByteView text) {
    try {
        // A manifest that cannot be parsed is logged and becomes null, so callers treat it just
        // like a failed download.
        return Kestrix::Sdk::AssetBundleManager::AssetBundleCollection::Parse(AsText(text));
    } catch (const std::exception& error) {
        Console::LogException(error);
        return {};
    }
}

void DownloadCollection(const std::string& collectionUrl, Action<Manifest> onCollection) {
    // Without an address the callback is answered at once and no download starts.
    if (collectionUrl.empty()) return onCollection(nullptr);
    Lumo::Sdk::DeviceContentService::Instance()->DownloadItem(
        collectionUrl, [onCollection](const Optional<Bytes>& text) { onCollection(text ? Parse(*text) : nullptr); });
}

/// Every variant of a bundle gets the same address.
void InjectAssetBundleUrls(const CommandPipeline& pipeline, const Manifest& collection,
                           const List<Shared<BundleRow>>& contentBundles) {
    // The descriptions are changed in place, so whoever shares this manifest sees the new
    // addresses. Bundles marked as being in the streaming assets are skipped and need no row.
    for (const auto& description : collection->Descriptions) {
        if (description->InStreamingAssets) continue;
        if (const auto row =
                contentBundles.Find([&](const Shared<BundleRow>& each) { return each->Name == description->Name; })) {
            description->Url = pipeline.ResolveCdnUrl(row->AssetBundleUrl);
        } else {
            // One missing row does not stop the others: the bundle keeps the `Url` it had and the
            // loop goes on.
            Console::LogError("Missing asset bundle " + description->Name);
        }
    }
}

void AddBundleUrls(CommandPipeline& pipeline, const Manifest& collection, Action<Manifest> onCollection) {
    // `collection` is captured by value, which keeps the manifest alive until the rows arrive.
    GetAssetBundles(pipeline, [&pipeline, collection, onCollection](const List<Shared<BundleRow>>& contentBundles) {
        // With this setting on, the manifest is passed on with its addresses untouched, though the
        // rows have been requested all the same.
        if (!AssetBundleManager::Instance()->LoadAllAssetBundlesFromStreamingAssets) {
            InjectAssetBundleUrls(pipeline, collection, contentBundles);
        }
        onCollection(collection);
    });
}

}  // namespace

void LoadCollection(const Shared<CommandPipeline>& pipeline, Action<Manifest> onCollection) {
    // The pipeline keeps these callbacks, so they must not keep it.
    const auto onManifest = [observed = Handle<CommandPipeline>(pipeline), onCollection](const Manifest& collection) {
        // Tested when the download has finished, by which time the pipeline may be gone. The
        // caller then gets null rather than no answer.
        collection&& observed ? AddBundleUrls(*observed, collection, onCollection) : onCollection(nullptr);
    };
    // The last step is built first and handed inwards, so the calls run in the opposite order to
    // how they are written here.
    GetCollectionUrl(*pipeline, [onManifest](const std::string& url) { DownloadCollection(url, onManifest); });
}

}  // namespace Velmora::AssetBundleContentHelper
