#pragma once

#include "client/media/analytics/ClientAnalyticsEvent.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Kestrix::Sdk::Analytics {

class AnalyticsWorker;

/// The client's analytics log. A worker thread keeps the events in files until the service has acknowledged them, over
/// restarts if need be; this class is its end on the main thread.
class ClientAnalyticsManager final : public Object {
public:
    static constexpr std::string_view LogEntryEventName = "LogEntry";

    static Shared<ClientAnalyticsManager> Instance();
    /// Ends the worker and forgets the instance. What has not been uploaded stays for the next one. Waits a moment at
    /// most for the worker's last writes: a disk that does not answer keeps them, and not the caller.
    static void Deinit();

    ClientAnalyticsManager();
    ~ClientAnalyticsManager() override;

    ClientAnalyticsEvent CreateEvent(std::string_view eventType) const;
    ClientAnalyticsEvent CreateLogEntry() const { return CreateEvent(LogEntryEventName); }

    /// What the former pipeline has not acknowledged is sent again. A negative interval keeps both settings.
    void SetCommandPipeline(Shared<Lumo::Sdk::CommandPipeline> pipeline, int32_t sendIntervalMs = -1,
                            int32_t maxBytesToSendInTimeWindow = 0);
    /// Replaces the filter, for later runs too; see `AnalyticsFilter`.
    void SetBlackListString(std::string text);

    /// Asks for an upload pass now. `onReady` runs in the first `Tick` after it, however long the disk takes.
    void FlushCache(Action<> onReady);

    /// To be called every frame.
    void Tick();
    void SendQueuedAnalyticsEvents();

private:
    void GiveUpWaiting();

    std::shared_ptr<AnalyticsWorker> _worker;
    Shared<Lumo::Sdk::CommandPipeline> _commandPipeline;
    /// The files whose upload has not been acknowledged.
    List<std::string> _waitingForSentResponse;
    List<Action<>> _flushRequestQueue;
    std::chrono::steady_clock::time_point _flushPatienceEnds;
};

}  // namespace Kestrix::Sdk::Analytics
