/*
 * Fetches the bytes of one bundle, checks them and holds the archive until `TakeBundle` hands it
 * over. The constructor picks the origin and `Fetch` starts a transfer; its callback, `OnFetched`,
 * passes the response to `Accept`, which records success or a failure. A cached copy that is not
 * accepted is forgotten and the bundle is fetched from the network instead. While the outcome is
 * Pending there is a transfer, which `Progress` relies on.
 */
#include "engine/assets/bundles/BundleRequest.h"

#include <utility>

#include "core/io/Bytes.h"
#include "core/logging/Console.h"
#include "core/text/Format.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleArchive.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/net/HttpRequest.h"

namespace Engine {

BundleRequest::BundleRequest(BundleLocation location) : _location(std::move(location)) {
    if (_location.IsLocal) {
        Fetch(Origin::LocalFile);
    } else {
        Fetch(BundleCache::Contains(Address(), _location.VersionHash) ? Origin::Cache : Origin::Network);
    }
}

BundleRequest::~BundleRequest() = default;

float BundleRequest::Progress() const {
    return IsDone() ? 1 : _transfer->Progress();
}

void BundleRequest::Abort() {
    // An abort after the end changes nothing: a bundle that has arrived can still be taken.
    if (IsDone()) return;
    _transfer.reset();
    Fail(Outcome::TransferFailed, "Request aborted");
}

Shared<AssetBundle> BundleRequest::TakeBundle() {
    if (!_archive) return {};
    return New<AssetBundle>(std::exchange(_archive, {}));
}

void BundleRequest::Fetch(Origin origin) {
    const std::string url =
        origin == Origin::Cache ? BundleCache::FileOf(Address(), _location.VersionHash).string() : Address();
    // The transfer ends with this object, so its callback cannot come late.
    _transfer = std::make_unique<HttpRequest>(
        url, [this, origin](const HttpResponse& response) { OnFetched(origin, response); },
        HttpOptions{.AllowLocalFiles = origin != Origin::Network, .MaxBodySize = BundleArchive::MaxTotalSize});
}

void BundleRequest::OnFetched(Origin origin, const HttpResponse& response) {
    Accept(origin, response);
    // The response may belong to the transfer, so nothing below may touch it; `origin` is a copy
    // and stays valid.
    _transfer.reset();
    if (origin != Origin::Cache || _outcome == Outcome::Succeeded) return;

    Console::LogWarning(Format("The cached copy of {0} is damaged and is downloaded again: {1}", Address(), _error));
    BundleCache::Forget(Address());
    // The outcome returns to Pending within the same call, so callers do not see the failed
    // attempt. The second fetch has the origin Network and so cannot come back here.
    _outcome = Outcome::Pending;
    _error.clear();
    Fetch(Origin::Network);
}

void BundleRequest::Accept(Origin origin, const HttpResponse& response) {
    // A malformed hash never counts as cached, so such a request goes to the network and fails
    // here, not in the constructor.
    if (origin == Origin::Network && !BundleCache::IsVersionHash(_location.VersionHash)) {
        return Fail(Outcome::TransferFailed, "Not a version hash: " + _location.VersionHash);
    }
    if (!response.IsSuccess()) return Fail(Outcome::TransferFailed, response.Error);
    if (const std::uint32_t crc = Crc32(response.Body); _location.Crc != 0 && crc != _location.Crc) {
        return Fail(Outcome::TransferFailed, Format("CRC mismatch: expected {0:X8}, got {1:X8}", _location.Crc, crc));
    }

    try {
        const auto archive = New<BundleArchive>(std::string(response.Text()));
        // A CRC that matched vouches for what was shipped, or verified before it was cached.
        if (origin == Origin::Network || _location.Crc == 0) archive->Verify();
        // Set only after the checks, so `TakeBundle` stays empty for a bundle that failed them.
        _archive = archive;
    } catch (const std::exception& error) {
        return Fail(Outcome::Unusable, error.what());
    }
    if (origin == Origin::Network) AddToCache();
    _outcome = Outcome::Succeeded;
}

void BundleRequest::AddToCache() {
    // The bundle is usable even if it cannot be stored, so an error here is logged and does not
    // fail the request.
    try {
        BundleCache::Store(Address(), _location.VersionHash, _archive->Bytes());
    } catch (const std::exception& error) {
        Console::LogWarning(Format("Cannot cache {0}: {1}", Address(), error.what()));
    }
}

void BundleRequest::Fail(Outcome outcome, std::string error) {
    _outcome = outcome;
    _error = std::move(error);
}

}  // namespace Engine
