#pragma once

#include "core/logging/Log.h"
#include "pipeline/ClientServices.h"

namespace Engine {
class HttpRequest;
}

namespace Lumo::Sdk {

class DeviceContentCache;

/// Gathers the bytes of content, given inline, downloaded or cached, and keeps what is new in the type's cache. An
/// address is downloaded once however many wait for it.
class DeviceContentService final : public Object, public IClientContentService {
public:
    /// Receives none when the download failed.
    using DownloadCallback = Action<const Optional<Bytes>&>;

    /// The most that the items of one content request may hold together, which is also the most that one download may
    /// bring: a content table is no larger than a message of the service may be.
    static constexpr size_t MaxContentSize = size_t{64} << 20;

    DeviceContentService();
    ~DeviceContentService() override;

    static const Shared<DeviceContentService>& Instance();

    /// Offline an address may be a file of the temporary cache, for which the packaged file of the same name stands in
    /// when it is missing. Online only http(s) is read, so that a service cannot name a local file.
    bool ReadsLocalFiles = false;

    void LoadContent(Guid transactionId, const std::string& definitionType, const std::string& path,
                     List<ClientContentItem> items, Action<bool> onLoaded) override;
    std::optional<Bytes> GetContent(Guid transactionId) override;
    List<Bytes> GetCachedChecksums(const std::string& definitionType, const std::string& path) override;
    void AbortRequests() override;

    /// One file through the cache of its type. May call back at once.
    static void LoadCdnContent(const std::string& url, const std::string& id, const std::string& contentType,
                               DownloadCallback onData);

    /// One file, past the caches. May call back at once.
    void DownloadItem(const std::string& url, DownloadCallback onData);

    /// Of the items last loaded for this path.
    List<Bytes> GetLoadedChecksums(const std::string& definitionType, const std::string& path) const;
    std::string GetLoadedChecksumsStringForUiDisplay(const std::string& definitionType, const std::string& path) const;

    /// Empty for a type that is configured without one.
    Shared<DeviceContentCache> GetCache(const std::string& contentType);

    /// The checksum in an address that ends in ".md5-" and 32 lower-case hexadecimal digits.
    static Optional<Bytes> TryParseChecksum(std::string_view url);

private:
    struct Load;

    struct Download {
        Shared<Engine::HttpRequest> Request;
        List<DownloadCallback> Callbacks;
    };

    void Complete(const Load& load);
    void Keep(Load& load, int index, const Optional<Bytes>& content);
    void OnDownloaded(const std::string& url, const Optional<Bytes>& content);
    Optional<Bytes> ReadLocalFile(const std::string& address);

    ILog& _log = LogManager::GetLogger<DeviceContentService>();
    OrderedMap<Guid, Bytes> _contents;
    OrderedMap<std::string, Download> _downloads;
    OrderedMap<std::string, Shared<DeviceContentCache>> _caches;

    /// By type, then by path.
    OrderedMap<std::string, OrderedMap<std::string, List<Bytes>>> _loadedContent;
};

}  // namespace Lumo::Sdk
