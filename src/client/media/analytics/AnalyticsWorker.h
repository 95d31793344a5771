#pragma once

#include <atomic>
#include <condition_variable>
#include <thread>

#include "client/media/analytics/AnalyticsFilter.h"
#include "client/media/analytics/AnalyticsStore.h"
#include "runtime/ConcurrentQueue.h"

namespace Kestrix::Sdk::Analytics {

/// The thread that does all the file work of client analytics. What is public may be used from any thread. Destroying
/// it waits for one last round, which writes what is still queued.
class AnalyticsWorker {
public:
    template <class T>
    using Queue = Containers::ConcurrentQueue<T>;

    /// The age at which a file with events in it is closed, to be uploaded by the next pass.
    static constexpr std::chrono::milliseconds SplitFileAfterMilliseconds{10000};

    explicit AnalyticsWorker(Path root);
    ~AnalyticsWorker();

    // To the worker
    const std::shared_ptr<ClientAnalyticsEvent::Queue> EventsToWrite = std::make_shared<ClientAnalyticsEvent::Queue>();
    Queue<std::string> FilterTexts;
    Queue<std::string> SuccessfullySentFiles;
    Queue<std::string> UnsuccessfullySentFiles;
    std::atomic<int32_t> SendThresholdInMilliseconds = 5000;
    std::atomic<int32_t> MaxBytesToSend = 204800;

    // From the worker
    Queue<SendEventBlock> BlocksToSend;
    Queue<std::string> ErrorMessages;

    /// Wakes it for an upload pass, unless one has been asked for already.
    void RequestFlush();
    /// Whether that pass is over, which is told once.
    bool TakeFinishedFlush(std::chrono::milliseconds patience);

private:
    enum class FlushStatus { None, FlushRequested, FlushPerformedOnWorker };

    void ProcessAnalyticsFiles(const Path& root);
    void TakeReports(AnalyticsStore& store, AnalyticsFilter& filter);
    void Upload(AnalyticsStore& store);

    std::mutex _mutex;
    std::condition_variable _changed;
    FlushStatus _flushStatus = FlushStatus::None;
    bool _killThread = false;
    std::thread _thread;
};

}  // namespace Kestrix::Sdk::Analytics
