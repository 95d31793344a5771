#pragma once

#include "client/media/bundles/AssetBundleHandler.h"

namespace Kestrix::Sdk::AssetBundleManager {

/// One download of several bundles, with one progress and one outcome. A routine can await a handle to it, which ends
/// with a cancellation too.
class MultiAssetBundleDownloader final : public Object {
public:
    using Handlers = List<Shared<AssetBundleHandler>>;

    /// Each may be absent.
    struct Callbacks {
        Action<> Success;
        Action<const std::string&> Error;
        Action<float> Progress;
    };

    /// It lives until it ends or is cancelled. Without handlers it succeeds inside the call.
    static Handle<MultiAssetBundleDownloader> Start(Handlers handlers, Callbacks callbacks);
    /// Ends every running download without a callback.
    static void CancelAll();

    MultiAssetBundleDownloader(Handlers handlers, Callbacks callbacks);

    bool IsDone() const { return _done; }

private:
    void LoadMissing();
    void OnSuccess(AssetBundleHandler& handler);
    void OnError(AssetBundleHandler& handler, const std::string& error);
    void OnProgress(AssetBundleHandler& handler, float progress);
    float OverallProgress() const;
    /// Returns the last owner.
    Shared<MultiAssetBundleDownloader> End();

    Handlers _handlers;
    /// Parallel to the handlers.
    List<float> _progress;
    Callbacks _callbacks;
    bool _done = false;
};

}  // namespace Kestrix::Sdk::AssetBundleManager
