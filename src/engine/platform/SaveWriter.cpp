#include "engine/platform/SaveWriter.h"

#include <utility>
#include <vector>

#include "core/ScopeExit.h"
#include "engine/platform/MainThread.h"

namespace Engine {
namespace {

bool IsWithin(const std::string& name, const std::string& deleted) {
    return deleted.empty() || name == deleted || (name.starts_with(deleted) && name[deleted.size()] == '/');
}

/// `later` over `earlier`, of the same folder. What is deleted goes before what is written, so a deletion takes the
/// files handed over before it with it.
SaveWriter::Save Merged(SaveWriter::Save earlier, SaveWriter::Save later) {
    for (std::string& deleted : later.Deleted) {
        for (const std::string& name : earlier.Files.Keys()) {
            if (IsWithin(name, deleted)) earlier.Files.Remove(name);
        }
        if (!earlier.Deleted.Contains(deleted)) earlier.Deleted.Add(std::move(deleted));
    }
    for (auto& [name, bytes] : later.Files) earlier.Files.Set(name, std::move(bytes));
    return earlier;
}

/// What `save` does to a file: writes these bytes, deletes it, or nothing (none).
Optional<const Bytes*> FileOf(const Optional<SaveWriter::Save>& save, const Path& folder, const std::string& name) {
    if (!save || save->Folder != folder) return std::nullopt;
    if (const Bytes* bytes = save->Files.Find(name)) return bytes;
    if (save->Deleted.Any([&](const std::string& deleted) { return IsWithin(name, deleted); })) return nullptr;
    return std::nullopt;
}

}  // namespace

/// What both threads share. The writer's thread reads `Writing` unlocked while it writes, and changes it only locked;
/// the main thread only reads it.
struct SaveWriter::State : std::enable_shared_from_this<State> {
    State(WriteSave write, OnWritten onWritten) : Write(std::move(write)), Written(std::move(onWritten)) {}

    WriteSave Write;
    OnWritten Written;

    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::mutex Disk;
    // Shared, so that the writer's thread takes it without copying the action, which could throw.
    std::shared_ptr<const Action<>> BeforeStep = std::make_shared<const Action<>>([] {});
    Optional<Save> Waiting;
    Optional<Save> Writing;
    Optional<Save> Failed;
    std::chrono::steady_clock::time_point WritingSince;
    std::chrono::milliseconds Unanswered = c_unanswered;
    /// Whether the save being written was told as one that the disk does not answer.
    bool IsUnansweredTold = false;
    std::vector<std::exception_ptr> Outcomes;
    /// An outcome that could not be kept, told as a failure with the next ones.
    bool OutcomeLost = false;
    bool IsEnding = false;

    bool IsBusy() const { return Waiting || Writing; }

    /// Locked. `save` over the failed save, which goes with it, if of the same folder.
    Save WithFailed(Save save) {
        if (Failed && Failed->Folder == save.Folder) save = Merged(std::move(*Failed), std::move(save));
        Failed.reset();
        return save;
    }

    void Run() {
        std::unique_lock lock(Mutex);
        while (true) {
            Changed.wait(lock, [this] { return Waiting || IsEnding; });
            if (!Waiting) return;
            Writing = std::exchange(Waiting, std::nullopt);
            WritingSince = std::chrono::steady_clock::now();
            const std::shared_ptr<const Action<>> beforeStep = BeforeStep;
            lock.unlock();
            const std::exception_ptr error = WriteNow(*beforeStep);
            lock.lock();
            Settle(error);
        }
    }

    std::exception_ptr WriteNow(const Action<>& beforeStep) noexcept {
        try {
            const std::scoped_lock disk(Disk);
            Write(*Writing, beforeStep);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }

    /// Locked. Keeps a failed save's files for the next, and tells the main thread.
    void Settle(const std::exception_ptr& error) noexcept {
        const ScopeExit done([this] {
            Writing.reset();
            IsUnansweredTold = false;
            Changed.notify_all();
        });
        try {
            if (error && Waiting) {
                Waiting = Merged(std::move(*Writing), std::move(*Waiting));
            } else if (error) {
                Failed = std::move(*Writing);
            }
            Outcomes.push_back(error);
            MainThread::Post([weak = weak_from_this()] {
                if (const auto state = weak.lock()) state->TellOutcomes();
            });
        } catch (...) {
            // The memory ran out. The outcome may be missing, so the next save or `Finish` tells a failure.
            OutcomeLost = true;
        }
    }

    /// Main thread.
    void TellOutcomes() {
        std::vector<std::exception_ptr> outcomes;
        bool lost = false;
        {
            const std::scoped_lock lock(Mutex);
            outcomes.swap(Outcomes);
            lost = std::exchange(OutcomeLost, false);
        }
        if (lost) Written(std::make_exception_ptr(IOException("A save ran out of memory")));
        for (const std::exception_ptr& error : outcomes) Written(error);
    }
};

SaveWriter::SaveWriter(WriteSave write, OnWritten onWritten)
    : _state(std::make_shared<State>(std::move(write), std::move(onWritten))) {}

SaveWriter::~SaveWriter() {
    if (!_thread.joinable()) return;
    {
        const std::scoped_lock lock(_state->Mutex);
        _state->IsEnding = true;
    }
    _state->Changed.notify_all();
    _thread.join();
}

void SaveWriter::Write(Save save) {
    State& state = *_state;
    // Started before the save is taken in: a thread that cannot start fails this save, not every wait for it after,
    // and the save is kept as failed, for the next one or `WriteAgain`.
    try {
        if (!_thread.joinable()) _thread = std::thread([state = _state] { state->Run(); });
    } catch (...) {
        const std::scoped_lock lock(state.Mutex);
        state.Failed = state.WithFailed(std::move(save));
        throw;
    }
    std::unique_lock lock(state.Mutex);
    if (state.Waiting && state.Waiting->Folder != save.Folder) {
        state.Changed.wait(lock, [&] { return !state.Waiting; });
    }
    save = state.WithFailed(std::move(save));
    state.Waiting = state.Waiting ? Merged(std::move(*state.Waiting), std::move(save)) : std::move(save);
    lock.unlock();
    state.Changed.notify_all();
}

void SaveWriter::WriteAgain() {
    Optional<Path> folder;
    {
        const std::scoped_lock lock(_state->Mutex);
        if (_state->Failed) folder = _state->Failed->Folder;
    }
    // Only the main thread takes a failed save, so it is still there to go with this one.
    if (folder) Write({.Folder = *folder});
}

Optional<Bytes> SaveWriter::Find(const Path& folder, const std::string& name) const {
    const std::scoped_lock lock(_state->Mutex);
    for (const Optional<Save>* save : {&_state->Waiting, &_state->Writing, &_state->Failed}) {
        if (const Optional<const Bytes*> file = FileOf(*save, folder, name)) {
            return *file ? Optional<Bytes>(**file) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool SaveWriter::IsDeleting(const Path& folder, const std::string& name) const {
    const std::scoped_lock lock(_state->Mutex);
    for (const Optional<Save>* save : {&_state->Waiting, &_state->Writing, &_state->Failed}) {
        if (const Optional<const Bytes*> file = FileOf(*save, folder, name)) return *file == nullptr;
    }
    return false;
}

void SaveWriter::Finish() {
    {
        std::unique_lock lock(_state->Mutex);
        _state->Changed.wait(lock, [this] { return !_state->IsBusy(); });
    }
    _state->TellOutcomes();
}

bool SaveWriter::FinishWithin(std::chrono::milliseconds patience) {
    bool isDone = false;
    {
        std::unique_lock lock(_state->Mutex);
        isDone = _state->Changed.wait_for(lock, patience, [this] { return !_state->IsBusy(); });
    }
    _state->TellOutcomes();
    return isDone;
}

void SaveWriter::Watch() {
    {
        const std::scoped_lock lock(_state->Mutex);
        const bool isLate = std::chrono::steady_clock::now() - _state->WritingSince >= _state->Unanswered;
        if (!_state->Writing || _state->IsUnansweredTold || !isLate) return;
        _state->IsUnansweredTold = true;
    }
    _state->Written(std::make_exception_ptr(
        FileSystemException("The disk does not answer", std::make_error_code(std::errc::timed_out))));
}

void SaveWriter::Forget(const Path& folder, const std::function<bool(const std::string& name)>& forget) {
    {
        const std::scoped_lock lock(_state->Mutex);
        for (Optional<Save>* save : {&_state->Waiting, &_state->Failed}) {
            if (!*save || (*save)->Folder != folder) continue;
            for (const std::string& name : (*save)->Files.Keys()) {
                if (forget(name)) (*save)->Files.Remove(name);
            }
            if ((*save)->Files.empty() && (*save)->Deleted.empty()) save->reset();
        }
    }
    Finish();
}

std::unique_lock<std::mutex> SaveWriter::TryHoldDisk() {
    return std::unique_lock(_state->Disk, std::try_to_lock);
}

void SaveWriter::SetBeforeStep(Action<> beforeStep) {
    auto shared = std::make_shared<const Action<>>(std::move(beforeStep));
    const std::scoped_lock lock(_state->Mutex);
    _state->BeforeStep = std::move(shared);
}

void SaveWriter::SetUnanswered(std::chrono::milliseconds after) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Unanswered = after;
}

}  // namespace Engine
