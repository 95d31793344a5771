#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>

#include "client/media/analytics/AnalyticsFilter.h"
#include "client/media/analytics/AnalyticsStore.h"
#include "runtime/ConcurrentQueue.h"

namespace Kestrix::Sdk::Analytics {

/// The thread that does all the file work of client analytics. What is public may be used from any thread. The thread
/// shares the worker, so that a disk that does not answer holds the thread alone: nobody else waits for it longer than
/// they choose.
class AnalyticsWorker {
public:
    template <class T>
    using Queue = Containers::ConcurrentQueue<T>;

    /// The age at which a file with events in it is closed, to be uploaded by the next pass.
    static constexpr std::chrono::milliseconds SplitFileAfterMilliseconds{10000};

    static std::shared_ptr<AnalyticsWorker> Start(Path root);
    /// Ends it after one last round, which writes what is still queued, and waits at most `patience` for that round.
    /// A round that the disk holds longer is finished by the thread alone, once the disk answers.
    void Stop(std::chrono::milliseconds patience);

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
    /// Whether that pass is over, which is told once; waits for it until `patienceEnds` at most.
    bool TakeFinishedFlush(std::chrono::steady_clock::time_point patienceEnds);

private:
    enum class FlushStatus { None, FlushRequested, FlushPerformedOnWorker };

    void ProcessAnalyticsFiles(const Path& root);
    void TakeReports(AnalyticsStore& store, AnalyticsFilter& filter);
    void Upload(AnalyticsStore& store);

    std::mutex _mutex;
    std::condition_variable _changed;
    FlushStatus _flushStatus = FlushStatus::None;
    bool _killThread = false;
    bool _hasEnded = false;
    std::thread _thread;
};

}  // namespace Kestrix::Sdk::Analytics
