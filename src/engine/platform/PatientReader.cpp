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
    Optional<PatientReader::Result> Result;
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
    // Shared, so that a read's thread takes it without copying the action, which could throw.
    std::shared_ptr<const Action<>> BeforeRead = std::make_shared<const Action<>>([] {});

    bool IsAnswering() const {
        const std::scoped_lock lock(Mutex);
        return Unanswered == 0 && !IsEnded;
    }

    /// On the read's thread, once it is done.
    void Finish(Pending& pending, Result result) noexcept {
        const std::scoped_lock lock(pending.Mutex);
        pending.Result = std::move(result);
        pending.Done.notify_all();
        if (!pending.IsGivenUp) return;
        const std::scoped_lock counting(Mutex);
        if (--Unanswered > 0 || IsEnded) return;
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
};

PatientReader::PatientReader(OnAnswering onAnswering) : _state(std::make_shared<State>(std::move(onAnswering))) {}

PatientReader::~PatientReader() {
    const std::scoped_lock lock(_state->Mutex);
    _state->IsEnded = true;
}

PatientReader::Result PatientReader::Read(const Path& file) {
    std::shared_ptr<const Action<>> beforeRead;
    bool isAnsweringUntold = false;
    {
        const std::scoped_lock lock(_state->Mutex);
        if (_state->Unanswered > 0) return {.Outcome = Outcome::NoAnswer};
        beforeRead = _state->BeforeRead;
        isAnsweringUntold = std::exchange(_state->IsAnsweringUntold, false);
    }
    if (isAnsweringUntold && _state->Answering) _state->Answering(true);
    const auto pending = std::make_shared<Pending>();
    try {
        std::thread([state = _state, pending, file, beforeRead = std::move(beforeRead)] {
            Result result{.Outcome = Outcome::Failed};
            try {
                (*beforeRead)();
                result = ReadNow(file);
            } catch (...) {
                // The memory ran out: the read failed, without a reason that could be kept.
                result.Outcome = Outcome::Failed;
            }
            state->Finish(*pending, std::move(result));
        }).detach();
    } catch (const std::exception&) {
        // No thread can start, as when the memory runs out: the file is read here rather than not at all.
        return ReadNow(file);
    }

    std::unique_lock lock(pending->Mutex);
    if (pending->Done.wait_for(lock, c_patience, [&] { return pending->Result.has_value(); })) {
        return std::move(*pending->Result);
    }
    pending->IsGivenUp = true;
    bool isFirst = false;
    {
        const std::scoped_lock counting(_state->Mutex);
        isFirst = _state->Unanswered++ == 0;
    }
    lock.unlock();
    if (isFirst && _state->Answering) _state->Answering(false);
    return {.Outcome = Outcome::NoAnswer};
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
