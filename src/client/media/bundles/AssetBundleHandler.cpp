/*
 * Loads and unloads one asset bundle as a state machine, whose routines run on a host component. A
 * load checks the manifest entry, requests the bundle, repeats failed transfers and reports
 * through events. Cancelling only marks the state, which the load routine looks at after each
 * frame it waits. A load requested during an unload is remembered and started once the unload is
 * done.
 */
#include "client/media/bundles/AssetBundleHandler.h"

#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleRequest.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Component.h"

namespace Kestrix::Sdk::AssetBundleManager {
namespace {

using namespace Engine;
using enum AssetBundleState;

// Counts the repeats after the first try: `retry` runs from 0 to 3, so there are at most four
// requests.
constexpr int c_maxRetryCount = 3;

std::string LocalName(const AssetBundleDescription& description) {
    // The path check and `Address` both use this form, so the name that is checked is the one that
    // is opened: `ui\icons` becomes `ui/icons` in both.
    return Strings::Replace(description.FullName(), "\\", "/");
}

/// The manifest comes from outside, and both its names and its hashes become paths.
std::string_view RefusalOf(const AssetBundleDescription& description) {
    if (description.InStreamingAssets) {
        return Files::IsContainedPath(LocalName(description)) ? "" : "The name leaves the bundle folder";
    }
    return BundleCache::IsVersionHash(description.VersionHash) ? "" : "The version hash is malformed";
}

std::string DownloadFailure(const std::string& address, std::string_view errors) {
    return Format("Failed to download AssetBundle from '{0}' with error(s) {1}", address, errors);
}

}  // namespace

AssetBundleHandler::AssetBundleHandler(Shared<AssetBundleDescription> description, Component& routineHost)
    : _routineHost(routineHost), _description(std::move(description)) {}

Engine::AssetBundle& AssetBundleHandler::AssetBundle() const {
    if (_assetBundle) return *_assetBundle;
    throw NullReferenceException(
        Format("Assetbundle {0} is not yet available. AssetBundle state: {1}", AssetBundleName(), _state));
}

bool AssetBundleHandler::Cached() const {
    if (_description->InStreamingAssets) return true;
    if (_description->Url.empty()) {
        throw Exception("Non-local assetbundle " + _description->FullName() + "must have valid url.");
    }
    // Asks with the address from `Location`, which is also what the request uses; a bare `Url`
    // without its scheme would be a different key.
    return BundleCache::Contains(Location().Address, _description->VersionHash);
}

std::string AssetBundleHandler::Address() const {
    const AssetBundleDescription& bundle = *_description;
    if (!bundle.InStreamingAssets) return bundle.Url;
    return Format("{0}/{1}/{2}", Folders::ReadOnlyData().native(), "AssetBundles", LocalName(bundle));
}

BundleLocation AssetBundleHandler::Location() const {
    const AssetBundleDescription& bundle = *_description;
    // The transfer needs a scheme, which an address of the content network may leave to the page.
    const std::string address = Address();
    // Only an address that begins with two slashes gains a scheme; others, local paths included,
    // pass unchanged.
    return {address.starts_with("//") ? "https:" + address : address, bundle.VersionHash, bundle.BundleCrc,
            bundle.InStreamingAssets};
}

void AssetBundleHandler::LoadAssetBundle() {
    switch (_state) {
        case Empty:
        case Error: _routineHost.StartRoutine(CoLoad()); break;
        case Downloading: break;
        case Downloaded:
            Console::LogWarning(
                Format("Requested loading of AssetBundle '{0}' butit was alread loaded", AssetBundleName()));
            break;
        // The load routine has not noticed the cancel yet, so restoring the state lets it carry
        // on. Starting another would run two loads at once.
        case Aborting: _state = Downloading; break;
        case Unloading:
            Console::LogWarning(Format("Starting to download AssetBundle '{0}' immediately after it has been unloaded",
                                       AssetBundleName()));
            _loadAfterUnload = true;
            break;
    }
}

void AssetBundleHandler::CancelLoadAssetBundle() {
    // The transfer ends later, when `CoLoad` sees this state and returns. In other states,
    // cancelling only drops a load waiting behind an unload.
    if (_state == Downloading) _state = Aborting;
    _loadAfterUnload = false;
}

Routine AssetBundleHandler::CoLoad() {
    const Shared<AssetBundleHandler> self = Share(this);  // a listener may unload the manifest
    const BundleLocation location = Location();
    const std::string address = Address();
    _state = Downloading;
    if (const std::string_view refusal = RefusalOf(*_description); !refusal.empty()) {
        // The refusal is reported a frame later, and a cancel within that frame ends the load
        // without a `Failed` event.
        co_await NextFrame();
        if (!EndIfAborting()) Fail(DownloadFailure(address, refusal));
        co_return;
    }

    std::string errors;
    for (int retry = 0;; ++retry) {
        BundleRequest request(location);
        Progressed.Raise(*this, 0);
        while (!request.IsDone()) {
            co_await NextFrame();
            // Returning destroys the local request. The state goes back to `Empty` and no event
            // tells of it.
            if (EndIfAborting()) co_return;
            Progressed.Raise(*this, Clamp01(request.Progress()));
        }

        // Only a failed transfer is tried again. With other outcomes, a missing bundle counts as a
        // parse failure and ends the load at once.
        if (request.Result() != BundleRequest::Outcome::TransferFailed) {
            _assetBundle = request.TakeBundle();
            if (!_assetBundle) co_return Fail(Format("Failed to parse AssetBundle from download '{0}'", address));
            // Set before the event, so a listener finds the bundle in place and the state settled.
            _state = Downloaded;
            co_return Succeeded.Raise(*this);
        }

        errors += Format("retry {0}, error: {1}\n", retry, request.Error());
        if (retry == c_maxRetryCount) co_return Fail(DownloadFailure(address, errors));
        co_await NextFrame();
        if (EndIfAborting()) co_return;
    }
}

bool AssetBundleHandler::EndIfAborting() {
    if (_state != Aborting) return false;
    _state = Empty;
    return true;
}

void AssetBundleHandler::Fail(const std::string& error) {
    // The state changes before the event, so a listener can call `LoadAssetBundle` at once and
    // have a new load started.
    _state = Error;
    Failed.Raise(*this, error);
}

void AssetBundleHandler::UnloadAssetBundle(bool unloadAllAssets, Action<> unloaded) {
    // When no bundle is held, nothing starts and `unloaded` is not called.
    if (_assetBundle) _routineHost.StartRoutine(CoUnload(unloadAllAssets, std::move(unloaded)));
}

Routine AssetBundleHandler::CoUnload(bool unloadAllAssets, Action<> unloaded) {
    const Shared<AssetBundleHandler> self = Share(this);
    _state = Unloading;
    // The member is emptied before the unload, so from here on `AssetBundle` throws instead of
    // returning a bundle that is going away.
    std::exchange(_assetBundle, {})->Unload(unloadAllAssets);
    if (unloadAllAssets) co_await Resources::ReleaseUnused();

    _state = Empty;
    // The state must be `Empty` by now, or `LoadAssetBundle` would only set the flag again. The
    // exchange clears the flag, so one request leads to one load. `unloaded` runs after that load
    // has been started.
    if (std::exchange(_loadAfterUnload, false)) LoadAssetBundle();
    if (unloaded) unloaded();
}

}  // namespace Kestrix::Sdk::AssetBundleManager
