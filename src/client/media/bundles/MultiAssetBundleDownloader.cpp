/*
 * Runs group downloads over bundle handlers that several of them may share. A new download
 * subscribes to its handlers' events, is put into a list per Host that keeps it alive, and starts
 * the missing loads; from then on the events drive it. It ends when a bundle arrives and all are
 * loaded, at the first failure, or when cancelled.
 */
#include "client/media/bundles/MultiAssetBundleDownloader.h"

#include "engine/scene/Guarded.h"
#include "engine/scene/PerHost.h"

namespace Kestrix::Sdk::AssetBundleManager {
namespace {

using Downloads = List<Shared<MultiAssetBundleDownloader>>;

Downloads& Running() {
    return Engine::PerHost<Downloads>();
}

bool IsDownloaded(const Shared<AssetBundleHandler>& handler) {
    return handler->IsDownloaded();
}

/// A caller's failure must not end the bundle's load, nor keep its news from the other downloads that share it.
void Report(const auto& callback, const auto&... news) {
    if (callback) Engine::Guarded([&] { callback(news...); });
}

}  // namespace

Handle<MultiAssetBundleDownloader> MultiAssetBundleDownloader::Start(Handlers handlers, Callbacks callbacks) {
    if (handlers.empty()) {
        if (callbacks.Success) callbacks.Success();
        return {};
    }
    const auto download = New<MultiAssetBundleDownloader>(std::move(handlers), std::move(callbacks));
    // Listed before the loads start, because a callback during LoadMissing may already end the
    // download, and End takes it off the list.
    Running().Add(download);
    download->LoadMissing();
    return download;
}

void MultiAssetBundleDownloader::CancelAll() {
    while (!Running().empty()) Running().back()->End();
}

MultiAssetBundleDownloader::MultiAssetBundleDownloader(Handlers handlers, Callbacks callbacks)
    : _handlers(std::move(handlers)), _progress(_handlers.size(), 0.f), _callbacks(std::move(callbacks)) {
    for (const Shared<AssetBundleHandler>& handler : _handlers) {
        handler->Succeeded.Add(this, &MultiAssetBundleDownloader::OnSuccess);
        handler->Failed.Add(this, &MultiAssetBundleDownloader::OnError);
        if (_callbacks.Progress) handler->Progressed.Add(this, &MultiAssetBundleDownloader::OnProgress);
    }
}

void MultiAssetBundleDownloader::LoadMissing() {
    const auto self = Share(this);  // the progress callback may cancel
    for (const Shared<AssetBundleHandler>& handler : _handlers) {
        if (!_done && !handler->IsDownloaded()) handler->LoadAssetBundle();
    }
}

void MultiAssetBundleDownloader::OnSuccess(AssetBundleHandler&) {
    if (_done) return;
    // Somebody may have unloaded a bundle that arrived earlier, and it would never be heard of again.
    if (!_handlers.All(IsDownloaded)) return LoadMissing();

    // Ended before the report, so the callback finds this download off the list and its handlers'
    // events, and can start another.
    const auto self = End();
    Report(_callbacks.Success);
}

void MultiAssetBundleDownloader::OnError(AssetBundleHandler&, const std::string& error) {
    if (_done) return;
    const auto self = End();
    for (const Shared<AssetBundleHandler>& handler : _handlers) {
        // End has already taken this download off the list, so only others count. If it holds A
        // and B while another holds B and C, A is cancelled and B goes on.
        const bool isNeeded = Running().Any([&](const auto& other) { return other->_handlers.Contains(handler); });
        if (!isNeeded) handler->CancelLoadAssetBundle();
    }
    Report(_callbacks.Error, error);
}

void MultiAssetBundleDownloader::OnProgress(AssetBundleHandler& handler, float progress) {
    const int position = _handlers.IndexOf(&handler);
    // Kept even when this bundle does not report, because the sum needs it. Of three bundles, the
    // second reports only once the third is loaded, and the first only once both are.
    _progress[position] = progress;

    // Only the last bundle still under way reports, so that the caller hears about once a frame.
    const bool isReporter = std::all_of(_handlers.begin() + position + 1, _handlers.end(), IsDownloaded);
    if (_done || !isReporter) return;
    const auto self = Share(this);
    Report(_callbacks.Progress, OverallProgress());
}

float MultiAssetBundleDownloader::OverallProgress() const {
    double arrived = 0;
    double total = 0;
    for (int i = 0; i < _handlers.Count(); ++i) {
        const auto size = static_cast<double>(_handlers[i]->AssetBundleSize());
        arrived += std::nearbyint(_progress[i] * size);
        total += size;
    }
    // Weighted by size: 300 bytes at 0.5 and 100 bytes at 1 give 250 of 400, or 0.625. The check
    // avoids dividing by zero when no bundle has a size.
    return total > 0 ? static_cast<float>(arrived / total) : 0;
}

Shared<MultiAssetBundleDownloader> MultiAssetBundleDownloader::End() {
    // The list may hold the last reference, so one is taken before the removal and returned to
    // callers that still use members. The loads themselves are not cancelled here.
    const auto self = Share(this);
    _done = true;
    for (const Shared<AssetBundleHandler>& handler : _handlers) {
        handler->Succeeded.RemoveAll(this);
        handler->Failed.RemoveAll(this);
        handler->Progressed.RemoveAll(this);
    }
    Running().Remove(self);
    return self;
}

}  // namespace Kestrix::Sdk::AssetBundleManager
