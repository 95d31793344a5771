/*
 * Runs the analytics folder on a thread of its own, in rounds. Each round takes the reports and
 * filter texts that others queued, writes the admitted events, closes an aged file and, when due,
 * queues blocks for upload. The store and the filter live on that thread's stack and need no lock;
 * the mutex guards only the flush status and the two stop flags, and is released while files are
 * handled.
 */
#include "client/media/analytics/AnalyticsWorker.h"

#include "engine/platform/WallClock.h"

namespace Kestrix::Sdk::Analytics {
namespace {

using namespace std::chrono_literals;

constexpr auto c_roundInterval = 500ms;
constexpr auto c_logEntryWindow = 1min;

/// Tells when a period of the wall clock is over. Setting that clock back ends the period too, lest it never end.
class Timer {
public:
    bool Restarts(std::chrono::milliseconds period) {
        const Engine::WallClock::TimePoint now = Engine::WallClock::UtcNow();
        // With a period of 10 s begun at 12:00:00, 12:00:09 gives false, and 12:00:10 gives true
        // and begins the next period.
        if (now >= _start && now - _start < period) return false;
        _start = now;
        return true;
    }

private:
    Engine::WallClock::TimePoint _start = Engine::WallClock::UtcNow();
};

}  // namespace

std::shared_ptr<AnalyticsWorker> AnalyticsWorker::Start(Path root) {
    auto worker = std::make_shared<AnalyticsWorker>();
    // The thread holds a shared pointer of its own, which keeps the worker alive after a detach.
    // Stop must come before the last pointer goes, since destroying a joinable std::thread ends
    // the program.
    worker->_thread = std::thread(&AnalyticsWorker::ProcessAnalyticsFiles, worker, std::move(root));
    return worker;
}

void AnalyticsWorker::Stop(std::chrono::milliseconds patience) {
    std::unique_lock lock(_mutex);
    _killThread = true;
    _changed.notify_all();
    const bool hasEnded = _changed.wait_for(lock, patience, [this] { return _hasEnded; });
    lock.unlock();
    // The last round is over, so the join is short. Either branch leaves the thread unjoinable, so
    // Stop is for one call only.
    if (hasEnded) {
        _thread.join();
    } else {
        _thread.detach();
    }
}

void AnalyticsWorker::RequestFlush() {
    const std::scoped_lock lock(_mutex);
    // A finished flush that nobody has taken also stays as it is: TakeFinishedFlush must fetch it
    // before a new one can be asked for.
    if (_flushStatus == FlushStatus::None) _flushStatus = FlushStatus::FlushRequested;
    _changed.notify_all();
}

bool AnalyticsWorker::TakeFinishedFlush(std::chrono::steady_clock::time_point patienceEnds) {
    std::unique_lock lock(_mutex);
    // Returns at once when no flush is pending. After a timeout the request stands, and a later
    // call can still collect it.
    _changed.wait_until(lock, patienceEnds, [this] { return _flushStatus != FlushStatus::FlushRequested; });
    if (_flushStatus != FlushStatus::FlushPerformedOnWorker) return false;
    _flushStatus = FlushStatus::None;
    return true;
}

void AnalyticsWorker::ProcessAnalyticsFiles(const Path& root) {
    Timer logEntryWindow, fileAge, sinceUpload;
    AnalyticsStore store(root, [this](std::string error) { ErrorMessages.Enqueue(std::move(error)); });
    AnalyticsFilter filter;
    // Stored again at once, so that the folder always holds the filter that applies.
    const std::string filterText = store.ReadFilterText();
    store.WriteFilterText(filterText);
    filter.Load(filterText);

    for (bool isLastRound = false; !isLastRound;) {
        std::unique_lock lock(_mutex);
        const auto isFlushRequested = [this] { return _flushStatus == FlushStatus::FlushRequested; };
        // Queued events do not wake the thread; they wait for the next round, at most half a
        // second away when the disk keeps up.
        _changed.wait_for(lock, c_roundInterval, [&] { return _killThread || isFlushRequested(); });
        // Both flags are read once, under the lock. A stop that arrives during the round therefore
        // gets a full round of its own, which empties the queue.
        isLastRound = _killThread;
        const bool isFlush = isFlushRequested();
        lock.unlock();

        // Before the events, so that a new filter already applies to them, and before the upload,
        // so that files given up can go out again.
        TakeReports(store, filter);
        for (ClientAnalyticsEvent event; EventsToWrite->TryDequeue(event);) {
            if (filter.Admit(event)) store.Append(std::move(event));
        }
        if (logEntryWindow.Restarts(c_logEntryWindow)) filter.StartWindow();
        // Ahead of the upload, so that a file closed now can leave in the same round.
        if (fileAge.Restarts(SplitFileAfterMilliseconds)) store.CloseCurrentFile();
        // A period of 0 has always passed, so a flush uploads at once and also restarts the wait
        // for the next regular upload.
        if (sinceUpload.Restarts(isFlush ? 0ms : std::chrono::milliseconds(SendThresholdInMilliseconds))) Upload(store);

        lock.lock();
        if (isFlush) _flushStatus = FlushStatus::FlushPerformedOnWorker;
        _hasEnded = isLastRound;
        _changed.notify_all();
    }
}

void AnalyticsWorker::TakeReports(AnalyticsStore& store, AnalyticsFilter& filter) {
    for (std::string text; FilterTexts.TryDequeue(text);) {
        store.WriteFilterText(text);
        filter.Load(text);
    }
    for (std::string file; SuccessfullySentFiles.TryDequeue(file);) store.OnSent(file);
    for (std::string file; UnsuccessfullySentFiles.TryDequeue(file);) store.OnNotSent(file);
}

void AnalyticsWorker::Upload(AnalyticsStore& store) {
    for (SendEventBlock& block : store.CollectBlocks(MaxBytesToSend)) BlocksToSend.Enqueue(std::move(block));
}

}  // namespace Kestrix::Sdk::Analytics
