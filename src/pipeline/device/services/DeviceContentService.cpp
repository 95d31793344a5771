/*
 * Gathers the pieces of each content request, which may come inline, from the cache of their type
 * or by download, and joins them into one block kept until it is fetched by transaction id.
 * LoadContent fills what it can from the cache and starts the downloads; each result passes
 * through Keep, which holds the request to its size limit, and the last one runs Complete.
 * Complete stores new pieces in the cache, records the checksums for the path, and puts the joined
 * bytes in place before it calls back. Downloads are shared by address through one map, which
 * OnDownloaded empties entry by entry.
 */
#include "pipeline/device/services/DeviceContentService.h"

#include <ranges>

#include "core/text/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PatientReader.h"
#include "engine/scene/PerHost.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "runtime/ContentCacheConfiguration.h"

namespace Lumo::Sdk {

/// One content request on its way.
struct DeviceContentService::Load {
    // LoadContent passes the first six members by position, so their order here has to match its
    // call.
    Guid TransactionId;
    std::string DefinitionType;
    std::string Path;
    List<ClientContentItem> Items;
    Action<bool> OnLoaded;
    int DownloadsLeft = 0;
    /// Whether each item was read from the cache, which then need not store it again.
    std::vector<bool> IsFromCache;
    /// What the items' contents hold together; none once that passed `MaxContentSize`.
    Optional<size_t> Size = 0;
};

// Must come before any cache is built: GetCache makes the caches later, and each reads its index
// in its constructor, which should find the content of this version only.
DeviceContentService::DeviceContentService() {
    DeviceContentCache::CheckVersion(Engine::Application::Version());
}

DeviceContentService::~DeviceContentService() = default;

const Shared<DeviceContentService>& DeviceContentService::Instance() {
    struct Holder {
        Shared<DeviceContentService> Service = New<DeviceContentService>();
    };
    return Engine::PerHost<Holder>().Service;
}

void DeviceContentService::LoadContent(Guid transactionId, const std::string& definitionType, const std::string& path,
                                       List<ClientContentItem> items, Action<bool> onLoaded) {
    // An item is one of three kinds: with content it is used as given, with only an address it is
    // downloaded, and with neither it is looked up in the cache by its checksum. A cache miss of
    // the last kind has no address to fall back on, so the request ends as not whole.
    const auto needsDownload = [](const ClientContentItem& item) { return !item.Content && !item.Url.empty(); };
    const int downloads = items.Count(needsDownload);
    const auto load = New<Load>(transactionId, definitionType, path, std::move(items), std::move(onLoaded), downloads);

    // What the cache holds is read before any download can store content that pushes it out.
    const Shared<DeviceContentCache> cache = GetCache(definitionType);
    for (ClientContentItem& item : load->Items) {
        const bool isFromCache = !item.Content && item.Url.empty();
        if (isFromCache && cache) item.Content = cache->GetContent(item.Checksum);
        load->IsFromCache.push_back(isFromCache);
    }
    // With nothing to download, onLoaded runs before LoadContent returns.
    if (downloads == 0) return Complete(*load);

    // Inline and cached bytes count towards the limit first, so that downloads only get the room
    // that these leave.
    for (const ClientContentItem& item : load->Items) *load->Size += item.Content ? item.Content->size() : 0;
    for (int i = 0; i < load->Items.Count(); ++i) {
        if (!needsDownload(load->Items[i])) continue;
        // DownloadItem may call back at once, as it does for a local file. DownloadsLeft therefore
        // holds the full count before the first download starts; counting up in this loop would
        // let the first such answer complete the request early.
        DownloadItem(load->Items[i].Url, Bind(this, [this, load, i](const Optional<Bytes>& content) {
                         Keep(*load, i, content);
                         if (--load->DownloadsLeft == 0) Complete(*load);
                     }));
    }
}

// A failed download leaves its item empty, which Complete then reports as not whole. Once the
// limit was passed, Size is none and later results are dropped here, while the caller still counts
// them down to reach Complete.
void DeviceContentService::Keep(Load& load, int index, const Optional<Bytes>& content) {
    if (!content || !load.Size) return;
    // The first test keeps the unsigned subtraction from wrapping round when inline and cached
    // content alone exceed the limit. With 67108000 of the 67108864 bytes used, 864 more still fit
    // and 865 do not.
    if (*load.Size <= MaxContentSize && content->size() <= MaxContentSize - *load.Size) {
        load.Items[index].Content = content;
        *load.Size += content->size();
        return;
    }
    // The request fails as a whole, and lets go at once of what it downloaded.
    _log.Warn("The content of {0} passes {1} bytes", load.Path, MaxContentSize);
    load.Size.reset();
    for (ClientContentItem& item : load.Items) {
        if (!item.Url.empty()) item.Content.reset();
    }
}

// Joins in the order of the items, whatever order the downloads finished in. Pieces that did
// arrive are cached even if another is lacking, so a later request can find them there.
void DeviceContentService::Complete(const Load& load) {
    const Shared<DeviceContentCache> cache = GetCache(load.DefinitionType);
    Bytes joined;
    bool isWhole = true;
    for (int i = 0; i < load.Items.Count(); ++i) {
        const ClientContentItem& item = load.Items[i];
        isWhole = isWhole && item.Content;
        if (!item.Content) continue;
        joined.insert(joined.end(), item.Content->begin(), item.Content->end());
        if (cache && !load.IsFromCache[i]) {
            // The path serves as the cache's id, which is what GetCachedChecksums looks up.
            cache->SetContent(load.Path, item.Url.empty() ? OptionalText() : OptionalText(item.Url), item.Checksum,
                              *item.Content);
        }
    }

    _loadedContent.GetOrAdd(load.DefinitionType).Set(load.Path, load.Items.Select(&ClientContentItem::Checksum));
    // Set before the callback, so that onLoaded can already fetch the content with GetContent.
    if (isWhole) _contents.Set(load.TransactionId, std::move(joined));
    load.OnLoaded(isWhole);
}

std::optional<Bytes> DeviceContentService::GetContent(Guid transactionId) {
    // The bytes are handed out once: they are moved out and their entry is removed.
    Bytes content = std::move(_contents.At(transactionId));
    _contents.Remove(transactionId);
    return content;
}

List<Bytes> DeviceContentService::GetCachedChecksums(const std::string& definitionType, const std::string& path) {
    // While the disk does not answer, the content is asked for whole, as if the cache held none of it.
    const Shared<DeviceContentCache> cache = GetCache(definitionType);
    return cache && DeviceContentCache::IsAnswering() ? cache->GetChecksums(path) : List<Bytes>();
}

void DeviceContentService::AbortRequests() {
    for (const auto& [url, download] : std::views::reverse(_downloads))
        _log.Warn("Aborting {0}", download.Request->Url());
    // The waiting callbacks go with their entries and are not called, so a request that counted on
    // one of them does not reach Complete.
    _downloads.Clear();
}

void DeviceContentService::LoadCdnContent(const std::string& url, const std::string& id, const std::string& contentType,
                                          DownloadCallback onData) {
    const Shared<DeviceContentCache> cache = Instance()->GetCache(contentType);
    if (const Optional<Bytes> cached = cache ? cache->GetContentByUrl(url) : std::nullopt) return onData(cached);

    Instance()->DownloadItem(url, [cache, url, id, onData = std::move(onData)](const Optional<Bytes>& content) {
        // Without a checksum in the address an empty one is passed, for which SetContent computes
        // the MD5 of the content.
        if (content && cache) cache->SetContent(id, url, TryParseChecksum(url).value_or(Bytes()), *content);
        onData(content);
    });
}

void DeviceContentService::DownloadItem(const std::string& url, DownloadCallback onData) {
    // Joins a download under way for the same address, so that one response answers all who wait
    // for it.
    if (Download* underWay = _downloads.Find(url)) return underWay->Callbacks.Add(std::move(onData));

    _log.Trace("DownloadItem {0}", url);
    if (ReadsLocalFiles && url.starts_with('/') && !url.starts_with("//")) return onData(ReadLocalFile(url));

    const auto onResponse = [this, url](const Engine::HttpResponse& response) {
        OnDownloaded(url, response.IsSuccess() ? Optional<Bytes>(response.Body) : std::nullopt);
    };
    const std::string address = url.starts_with("//") ? "https:" + url : url;
    Shared<Engine::HttpRequest> request =
        New<Engine::HttpRequest>(address, Bind(this, onResponse), Engine::HttpOptions{.MaxBodySize = MaxContentSize});
    // Keyed by the address as the caller gave it, not the completed one, since OnDownloaded finds
    // the entry by that text.
    _downloads.Add(url, {std::move(request), {std::move(onData)}});
}

void DeviceContentService::OnDownloaded(const std::string& url, const Optional<Bytes>& content) {
    // Taken out first: a callback may ask for the same address again.
    const Download finished = std::move(_downloads.At(url));
    _downloads.Remove(url);
    for (const DownloadCallback& callback : finished.Callbacks) callback(content);
}

/// The copy in the temporary cache as the content cache's writer still holds it, else as the disk gives it within the
/// caches' patience, else the packaged file of the same name: the copy is written whole or not at all, so that nothing
/// half written is read, and stored in the cache.
Optional<Bytes> DeviceContentService::ReadLocalFile(const std::string& address) {
    const Path cache = Engine::Folders::TemporaryCache();
    const std::string base = cache.native() + '/';
    // The offset is clipped because substr throws when it starts past the end. An address of 4
    // characters against a base of 10 gives an empty name, and the prefix test below then refuses
    // it.
    const std::string name = address.substr(std::min(base.size(), address.size()));
    if (!address.starts_with(base) || !Files::IsContainedPath(name)) return {};
    if (Optional<Bytes> handedOver = DeviceContentCache::Writer().Find(cache, name)) return handedOver;
    Engine::PatientReader::Result copy = DeviceContentCache::Reader().Read(address);
    if (copy.Outcome == Engine::PatientReader::Outcome::Read) return std::move(copy.Bytes);
    try {
        return Files::Read(Engine::Folders::ReadOnlyData() / name);
    } catch (const std::exception& error) {
        _log.Warn(error.what());
        return {};
    }
}

List<Bytes> DeviceContentService::GetLoadedChecksums(const std::string& definitionType, const std::string& path) const {
    const auto* paths = _loadedContent.Find(definitionType);
    return paths ? paths->ValueOr(path) : List<Bytes>();
}

std::string DeviceContentService::GetLoadedChecksumsStringForUiDisplay(const std::string& definitionType,
                                                                       const std::string& path) const {
    // Six digits show the first three bytes: a checksum that starts "a1b2c3d4" appears as
    // "a1b2c3".
    const auto abbreviate = [](const Bytes& checksum) { return ToHex(checksum).substr(0, 6); };
    return Strings::Join(GetLoadedChecksums(definitionType, path).Select(abbreviate), " ");
}

Shared<DeviceContentCache> DeviceContentService::GetCache(const std::string& contentType) {
    // A type without a cache is remembered as null, so its configuration is searched, and its
    // absence warned of, only once.
    if (const auto* known = _caches.Find(contentType)) return *known;

    const auto& types = Kestrix::Sdk::ContentCacheConfiguration::Instance()->ContentTypes;
    const int index = types.FindIndex([&](const auto& type) { return type.ContentType == contentType; });
    if (index < 0) _log.Warn("No ContentCacheConfiguration for {0}", contentType);
    const int size = index >= 0 ? types[index].MaxCacheItems : 0;
    // A size of zero or less must not reach the cache's constructor, which throws for it.
    return _caches.Add(contentType, size > 0 ? New<DeviceContentCache>(contentType, size) : nullptr);
}

Optional<Bytes> DeviceContentService::TryParseChecksum(std::string_view url) {
    constexpr std::string_view marker = ".md5-";
    constexpr size_t digitCount = 32;
    // The last marker counts, and the digits must run to the end of the address: a query after
    // them, or an upper-case digit, gives none. A missing marker leaves no digits and fails the
    // same length test.
    const size_t at = url.rfind(marker);
    const std::string_view digits = at == url.npos ? "" : url.substr(at + marker.size());
    if (digits.size() != digitCount || digits.find_first_not_of("0123456789abcdef") != digits.npos) return {};
    return FromHex(digits);
}

}  // namespace Lumo::Sdk
