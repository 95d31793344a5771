#include "engine/platform/PatientReader.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/platform/MainThread.h"

namespace Engine {
namespace {

PatientReader::Result ReadNow(const Path& file) {
    try {
        return {.Outcome = PatientReader::Outcome::Read, .Bytes = Files::Read(file)};
    } catch (const FileSystemException& error) {
        const bool isMissing = error.Reason == std::errc::no_such_file_or_directory;
        return {.Outcome = isMissing ? PatientReader::Outcome::Missing : PatientReader::Outcome::Failed,
                .Error = error.what()};
    } catch (const std::exception& error) {
        return {.Outcome = PatientReader::Outcome::Failed, .Error = error.what()};
    }
}

/// One read, which its thread and the main thread share.
struct Pending {
    std::mutex Mutex;
    std::condition_variable Done;
    bool IsDone = false;
    /// What the read threw, if anything.
    std::exception_ptr Error;
    bool IsGivenUp = false;
};

}  // namespace

struct PatientReader::State : std::enable_shared_from_this<State> {
    explicit State(OnAnswering onAnswering) : Answering(std::move(onAnswering)) {}

    OnAnswering Answering;
    mutable std::mutex Mutex;
    /// The reads given up that are still on their way.
    int Unanswered = 0;
    /// Whether the reader is gone: a read that comes back then tells nobody.
    bool IsEnded = false;
    /// Whether a read that was given up came back without a word.
    bool IsAnsweringUntold = false;
    /// Whether the disk was told as not answering, and not yet as answering again.
    bool IsToldUnanswering = false;
    // Shared, so that a read's thread takes it without copying the action, which could throw.
    std::shared_ptr<const Action<>> BeforeRead = std::make_shared<const Action<>>([] {});

    bool IsAnswering() const {
        const std::scoped_lock lock(Mutex);
        return Unanswered == 0 && !IsEnded;
    }

    bool HasEnded() const {
        const std::scoped_lock lock(Mutex);
        return IsEnded;
    }

    /// On the read's thread, once it is done.
    void Finish(Pending& pending, std::exception_ptr error) noexcept {
        const std::scoped_lock lock(pending.Mutex);
        pending.IsDone = true;
        pending.Error = std::move(error);
        pending.Done.notify_all();
        if (!pending.IsGivenUp) return;
        const std::scoped_lock counting(Mutex);
        if (--Unanswered > 0 || IsEnded || !std::exchange(IsToldUnanswering, false)) return;
        try {
            MainThread::Post([weak = weak_from_this()] {
                const auto state = weak.lock();
                if (state && state->IsAnswering() && state->Answering) state->Answering(true);
            });
        } catch (...) {
            // The memory ran out: the disk is told as answering with the next read.
            IsAnsweringUntold = true;
        }
    }

    /// On a thread of its own, for a read given up: tells the disk as not answering once the read has been out for
    /// `c_unanswered`, unless it has come back by then.
    void WatchGivenUp(Pending& pending, std::chrono::steady_clock::time_point began) noexcept {
        std::unique_lock lock(pending.Mutex);
        if (pending.Done.wait_until(lock, began + c_unanswered, [&] { return pending.IsDone; })) return;
        TellUnanswering();
    }

    /// With the read's lock held, or before its thread can tell anything.
    void TellUnanswering() noexcept {
        const std::scoped_lock counting(Mutex);
        if (IsEnded) return;
        IsToldUnanswering = true;
        try {
            MainThread::Post([weak = weak_from_this()] {
                const auto state = weak.lock();
                if (state && !state->HasEnded() && state->Answering) state->Answering(false);
            });
        } catch (...) {
            // The memory ran out: nothing is told, neither now nor when the read comes back; the player hears of the
            // disk from the saves, which time out.
            IsToldUnanswering = false;
        }
    }
};

PatientReader::PatientReader(OnAnswering onAnswering) : _state(std::make_shared<State>(std::move(onAnswering))) {}

PatientReader::~PatientReader() {
    const std::scoped_lock lock(_state->Mutex);
    _state->IsEnded = true;
}

PatientReader::Result PatientReader::Read(const Path& file) {
    const auto result = std::make_shared<Result>();
    const bool isAnswered = Run([result, file] {
        try {
            *result = ReadNow(file);
        } catch (...) {
            // The memory ran out: the read failed, without a reason that could be kept.
            result->Outcome = Outcome::Failed;
        }
    });
    if (!isAnswered) return {.Outcome = Outcome::NoAnswer};
    return std::move(*result);
}

bool PatientReader::Run(Action<> work) {
    std::shared_ptr<const Action<>> beforeRead;
    bool isAnsweringUntold = false;
    {
        const std::scoped_lock lock(_state->Mutex);
        if (_state->Unanswered > 0) return false;
        beforeRead = _state->BeforeRead;
        isAnsweringUntold = std::exchange(_state->IsAnsweringUntold, false);
    }
    if (isAnsweringUntold && _state->Answering) _state->Answering(true);
    const auto began = std::chrono::steady_clock::now();
    const auto pending = std::make_shared<Pending>();
    const auto shared = std::make_shared<const Action<>>(std::move(work));
    try {
        std::thread([state = _state, pending, shared, beforeRead = std::move(beforeRead)] {
            std::exception_ptr error;
            try {
                (*beforeRead)();
                (*shared)();
            } catch (...) {
                error = std::current_exception();
            }
            state->Finish(*pending, std::move(error));
        }).detach();
    } catch (const std::exception&) {
        // No thread can start, as when the memory runs out: the work is not done here, where nothing could bound its
        // wait, but counts as an answer not given, which the caller asks for again.
        return false;
    }

    std::unique_lock lock(pending->Mutex);
    if (pending->Done.wait_for(lock, c_patience, [&] { return pending->IsDone; })) {
        if (pending->Error) std::rethrow_exception(pending->Error);
        return true;
    }
    pending->IsGivenUp = true;
    {
        const std::scoped_lock counting(_state->Mutex);
        ++_state->Unanswered;
    }
    lock.unlock();
    try {
        std::thread([state = _state, pending, began] { state->WatchGivenUp(*pending, began); }).detach();
    } catch (const std::exception&) {
        // Nothing can watch it: the disk is told as not answering at once.
        const std::scoped_lock held(pending->Mutex);
        if (!pending->IsDone) _state->TellUnanswering();
    }
    return false;
}

bool PatientReader::IsAnswering() const {
    return _state->IsAnswering();
}

void PatientReader::SetBeforeRead(Action<> beforeRead) {
    auto shared = std::make_shared<const Action<>>(std::move(beforeRead));
    const std::scoped_lock lock(_state->Mutex);
    _state->BeforeRead = std::move(shared);
}

}  // namespace Engine
