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
    // Shared, so that a read's thread takes it without copying the action, which could throw.
    std::shared_ptr<const Action<>> BeforeRead = std::make_shared<const Action<>>([] {});

    bool IsAnswering() const {
        const std::scoped_lock lock(Mutex);
        return Unanswered == 0 && !IsEnded;
    }

    /// On the read's thread, once it is done.
    void Finish(Pending& pending, std::exception_ptr error) noexcept {
        const std::scoped_lock lock(pending.Mutex);
        pending.IsDone = true;
        pending.Error = std::move(error);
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
    bool isFirst = false;
    {
        const std::scoped_lock counting(_state->Mutex);
        isFirst = _state->Unanswered++ == 0;
    }
    lock.unlock();
    if (isFirst && _state->Answering) _state->Answering(false);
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
