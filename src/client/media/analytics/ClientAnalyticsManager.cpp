#include "client/media/analytics/ClientAnalyticsManager.h"

#include "client/media/analytics/AnalyticsWorker.h"
#include "core/logging/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/PerHost.h"
#include "pipeline/CommandPipeline.h"

namespace Kestrix::Sdk::Analytics {
namespace {

/// How long frames wait for a flush, all together, from the first request. Start-up waits for one anyway, and so takes
/// the same frames on every run; a disk that does not answer costs this once, not in every frame.
constexpr std::chrono::milliseconds c_flushPatience{30};
/// How long the end waits for the worker's last writes.
constexpr std::chrono::milliseconds c_stopPatience{1000};

Shared<ClientAnalyticsManager>& Current() {
    return Engine::PerHost<Shared<ClientAnalyticsManager>>();
}

}  // namespace

Shared<ClientAnalyticsManager> ClientAnalyticsManager::Instance() {
    if (!Current()) Current() = New<ClientAnalyticsManager>();
    return Current();
}

void ClientAnalyticsManager::Deinit() {
    Current() = nullptr;
}

ClientAnalyticsManager::ClientAnalyticsManager()
    : _worker(AnalyticsWorker::Start(Engine::Folders::PersistentData() / "Analytics")) {}

ClientAnalyticsManager::~ClientAnalyticsManager() {
    _worker->Stop(c_stopPatience);
}

ClientAnalyticsEvent ClientAnalyticsManager::CreateEvent(std::string_view eventType) const {
    const ByteView token = _commandPipeline ? ByteView(_commandPipeline->SessionToken()) : ByteView();
    return {eventType, Engine::WallClock::UtcNow(), _worker->EventsToWrite, token};
}

void ClientAnalyticsManager::SetCommandPipeline(Shared<Lumo::Sdk::CommandPipeline> pipeline, int32_t sendIntervalMs,
                                                int32_t maxBytesToSendInTimeWindow) {
    GiveUpWaiting();
    _commandPipeline = std::move(pipeline);
    if (sendIntervalMs < 0) return;
    _worker->SendThresholdInMilliseconds = sendIntervalMs;
    _worker->MaxBytesToSend = maxBytesToSendInTimeWindow;
}

void ClientAnalyticsManager::GiveUpWaiting() {
    for (const std::string& file : std::exchange(_waitingForSentResponse, {})) {
        _worker->UnsuccessfullySentFiles.Enqueue(file);
    }
}

void ClientAnalyticsManager::SetBlackListString(std::string text) {
    _worker->FilterTexts.Enqueue(std::move(text));
}

void ClientAnalyticsManager::FlushCache(Action<> onReady) {
    if (_flushRequestQueue.empty()) _flushPatienceEnds = std::chrono::steady_clock::now() + c_flushPatience;
    _flushRequestQueue.Add(std::move(onReady));
    _worker->RequestFlush();
}

void ClientAnalyticsManager::Tick() {
    const auto self = Share(this);  // a callback may call Deinit
    // Asked first, so that the pass's blocks have been handed over when its callbacks run.
    const bool isFlushed = !_flushRequestQueue.empty() && _worker->TakeFinishedFlush(_flushPatienceEnds);
    const List<Action<>> callbacks = isFlushed ? std::exchange(_flushRequestQueue, {}) : List<Action<>>();

    SendQueuedAnalyticsEvents();
    for (std::string error; _worker->ErrorMessages.TryDequeue(error);) {
        LogManager::GetLogger<ClientAnalyticsManager>().Error(error);
    }
    for (const Action<>& callback : callbacks) {
        if (callback) callback();
    }
}

void ClientAnalyticsManager::SendQueuedAnalyticsEvents() {
    for (SendEventBlock block; _commandPipeline && _worker->BlocksToSend.TryDequeue(block);) {
        const auto onResult = [this, file = block.FileName](Lumo::Sdk::LumoMessageReader&) {
            _waitingForSentResponse.Remove(file);
            _worker->SuccessfullySentFiles.Enqueue(file);
        };
        _waitingForSentResponse.Add(block.FileName);
        _commandPipeline->SendClientAnalytics(block.ContentsToSend, Bind(this, onResult));
    }
}

}  // namespace Kestrix::Sdk::Analytics
