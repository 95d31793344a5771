#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Shared.h"

namespace Engine {

class AssetBundle;
class BundleArchive;
class HttpRequest;
struct HttpResponse;

struct BundleLocation {
    /// An http(s) address, or the absolute path of a local bundle.
    std::string Address{};
    /// Keys the download cache together with the address; not used for a local bundle.
    std::string VersionHash{};
    /// 0 skips the check.
    std::uint32_t Crc = 0;
    /// The bundle ships with the program. Only then is a path accepted.
    bool IsLocal = false;
};

/// Fetches one bundle: from its local file, from the download cache, or else from the network into the cache. It is
/// done in a later frame at the earliest. Destroying it aborts it.
class BundleRequest {
public:
    enum class Outcome {
        Pending,
        Succeeded,
        /// The bytes did not arrive, or not with the expected CRC: another attempt may work.
        TransferFailed,
        /// The bytes arrived but are no usable bundle.
        Unusable,
    };

    explicit BundleRequest(BundleLocation location);
    ~BundleRequest();
    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    const std::string& Address() const { return _location.Address; }
    Outcome Result() const { return _outcome; }
    bool IsDone() const { return _outcome != Outcome::Pending; }
    /// From 0 to 1.
    float Progress() const;
    /// Empty unless it failed.
    const std::string& Error() const { return _error; }

    void Abort();

    /// Loads the bundle that arrived. Empty when none did, and from the second call on.
    Shared<AssetBundle> TakeBundle();

private:
    enum class Origin { LocalFile, Cache, Network };

    void Fetch(Origin origin);
    void OnFetched(Origin origin, const HttpResponse& response);
    void Accept(Origin origin, const HttpResponse& response);
    void AddToCache();
    void Fail(Outcome outcome, std::string error);

    BundleLocation _location;
    std::unique_ptr<HttpRequest> _transfer;
    Shared<BundleArchive> _archive;
    Outcome _outcome = Outcome::Pending;
    std::string _error;
};

}  // namespace Engine
