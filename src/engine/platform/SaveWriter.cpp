#include "engine/platform/SaveWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/ScopeExit.h"
#include "engine/platform/MainThread.h"

namespace Engine {
namespace {

/// `later` over `earlier`, of the same folder.
SaveWriter::Save Merged(SaveWriter::Save earlier, SaveWriter::Save later) {
    for (auto& [name, bytes] : later.Files) earlier.Files.Set(name, std::move(bytes));
    return earlier;
}

std::chrono::milliseconds s_unanswered = SaveWriter::c_unanswered;

}  // namespace

/// What both threads share. The writer's thread reads `Writing` unlocked while it writes, and changes it only locked;
/// the main thread only reads it.
struct SaveWriter::State : std::enable_shared_from_this<State> {
    /// A save, or a step in its place.
    struct Queued {
        Save Files;
        SaveWriter::Deletes Deletes;
        SaveWriter::Step Step;
        std::shared_ptr<std::promise<void>> Done;

        bool IsStep() const { return bool(Step); }
    };

    /// What the writer knows of a file: the bytes handed over last, or that a step deletes it.
    struct Known {
        const Bytes* Bytes = nullptr;
        bool IsDeleted = false;
    };

    State(WriteSave write, OnWritten onWritten) : Write(std::move(write)), Written(std::move(onWritten)) {}

    WriteSave Write;
    OnWritten Written;

    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::mutex Disk;
    // Shared, so that the writer's thread takes it without copying the action, which could throw.
    std::shared_ptr<const Action<>> BeforeStep = std::make_shared<const Action<>>([] {});
    /// Oldest first. A save merges into the last one only when that is a save of the same folder, so that every save
    /// and step keeps its place among the others.
    std::deque<Queued> Waiting;
    Optional<Queued> Writing;
    /// At most one a folder.
    std::vector<Save> Failed;
    std::chrono::steady_clock::time_point WritingSince;
    std::chrono::milliseconds Unanswered = s_unanswered;
    /// Whether the save being written was told as one that the disk does not answer.
    bool IsUnansweredTold = false;
    std::vector<std::exception_ptr> Outcomes;
    /// An outcome that could not be kept, told as a failure with the next ones.
    bool OutcomeLost = false;
    bool IsEnding = false;

    bool IsBusy() const { return !Waiting.empty() || Writing; }

    /// Unlocked.
    bool HoldsUnwritten() const {
        const std::scoped_lock lock(Mutex);
        return IsBusy() || !Failed.empty();
    }

    /// Locked. `save` over the failed save of its folder, which goes with it.
    Save WithFailed(Save save) {
        const auto failed = std::ranges::find(Failed, save.Folder, &Save::Folder);
        if (failed == Failed.end()) return save;
        save = Merged(std::move(*failed), std::move(save));
        Failed.erase(failed);
        return save;
    }

    /// Locked. Keeps the save as failed, over any failed earlier, less what the steps waiting delete: under the next
    /// save of its folder that waits, if one does, since kept aside past it, its older bytes would later be written
    /// over that save's.
    void KeepFailed(Save save) {
        save = WithFailed(std::move(save));
        for (const Queued& step : Waiting) {
            if (step.IsStep() && step.Files.Folder == save.Folder) Forget(save, step.Deletes);
        }
        if (save.Files.empty()) return;
        const auto next = std::ranges::find_if(
            Waiting, [&](const Queued& queued) { return !queued.IsStep() && queued.Files.Folder == save.Folder; });
        if (next == Waiting.end()) return Failed.push_back(std::move(save));
        next->Files = Merged(std::move(save), std::move(next->Files));
    }

    static void Forget(Save& save, const SaveWriter::Deletes& deletes) {
        for (const std::string& name : save.Files.Keys()) {
            if (deletes(name)) save.Files.Remove(name);
        }
    }

    /// Locked. Forgets the files of the saves waiting and failed that `deletes` names, and the saves left empty.
    void Forget(const Path& folder, const SaveWriter::Deletes& deletes) {
        for (Queued& queued : Waiting) {
            if (!queued.IsStep() && queued.Files.Folder == folder) Forget(queued.Files, deletes);
        }
        std::erase_if(Waiting, [](const Queued& queued) { return !queued.IsStep() && queued.Files.Files.empty(); });
        for (Save& failed : Failed) {
            if (failed.Folder == folder) Forget(failed, deletes);
        }
        std::erase_if(Failed, [](const Save& failed) { return failed.Files.empty(); });
    }

    /// Locked. Newest first: a save that holds the file, or a step that deletes it, speaks for it.
    Known Find(const Path& folder, const std::string& name) const {
        const auto know = [&](const Queued& queued) -> Optional<Known> {
            if (queued.Files.Folder != folder) return std::nullopt;
            if (queued.IsStep()) {
                if (queued.Deletes(name)) return Known{.IsDeleted = true};
            } else if (const Bytes* bytes = queued.Files.Files.Find(name)) {
                return Known{.Bytes = bytes};
            }
            return std::nullopt;
        };
        for (auto queued = Waiting.rbegin(); queued != Waiting.rend(); ++queued) {
            if (const Optional<Known> known = know(*queued)) return *known;
        }
        if (Writing) {
            if (const Optional<Known> known = know(*Writing)) return *known;
        }
        const auto failed = std::ranges::find(Failed, folder, &Save::Folder);
        if (failed != Failed.end()) return {.Bytes = failed->Files.Find(name)};
        return {};
    }

    void Run() {
        std::unique_lock lock(Mutex);
        while (true) {
            Changed.wait(lock, [this] { return !Waiting.empty() || IsEnding; });
            if (Waiting.empty()) return;
            Writing = std::move(Waiting.front());
            Waiting.pop_front();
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
            if (Writing->IsStep()) {
                Writing->Step(beforeStep);
            } else {
                Write(Writing->Files, beforeStep);
            }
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
            if (Writing->IsStep()) {
                if (error) {
                    Writing->Done->set_exception(error);
                    return;
                }
                Writing->Done->set_value();
            } else if (error) {
                KeepFailed(std::move(Writing->Files));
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
        Start();
    } catch (...) {
        const std::scoped_lock lock(state.Mutex);
        state.KeepFailed(std::move(save));
        throw;
    }
    {
        const std::scoped_lock lock(state.Mutex);
        save = state.WithFailed(std::move(save));
        State::Queued* last = state.Waiting.empty() ? nullptr : &state.Waiting.back();
        if (last && !last->IsStep() && last->Files.Folder == save.Folder) {
            last->Files = Merged(std::move(last->Files), std::move(save));
        } else {
            state.Waiting.push_back({.Files = std::move(save)});
        }
    }
    state.Changed.notify_all();
}

std::shared_future<void> SaveWriter::Then(const Path& folder, Deletes deletes, Step step) {
    Start();
    auto done = std::make_shared<std::promise<void>>();
    std::shared_future<void> landed = done->get_future().share();
    State& state = *_state;
    {
        const std::scoped_lock lock(state.Mutex);
        // A save before the step that still writes a file it deletes would only make it do more; one that failed would
        // bring the file back after it.
        state.Forget(folder, deletes);
        state.Waiting.push_back(
            {.Files = {.Folder = folder}, .Deletes = std::move(deletes), .Step = std::move(step), .Done = done});
    }
    state.Changed.notify_all();
    return landed;
}

void SaveWriter::Start() {
    if (!_thread.joinable()) _thread = std::thread([state = _state] { state->Run(); });
}

bool SaveWriter::IsDeleted(const Path& folder, const std::string& name) const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Find(folder, name).IsDeleted;
}

bool SaveWriter::HoldsUnwritten() const {
    return _state->HoldsUnwritten();
}

std::function<bool()> SaveWriter::UnwrittenWatch() const {
    return [weak = std::weak_ptr<State>(_state)] {
        const std::shared_ptr<State> state = weak.lock();
        return state && state->HoldsUnwritten();
    };
}

void SaveWriter::WriteAgain() {
    List<Path> folders;
    {
        const std::scoped_lock lock(_state->Mutex);
        for (const Save& failed : _state->Failed) folders.Add(failed.Folder);
    }
    // Only the main thread takes a failed save, so it is still there to go with this one.
    for (const Path& folder : folders) Write({.Folder = folder});
}

Optional<Bytes> SaveWriter::Find(const Path& folder, const std::string& name) const {
    const std::scoped_lock lock(_state->Mutex);
    if (const Bytes* bytes = _state->Find(folder, name).Bytes) return *bytes;
    return std::nullopt;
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
        _state->Forget(folder, forget);
    }
    Finish();
}

std::unique_lock<std::mutex> SaveWriter::TryHoldDisk() {
    return std::unique_lock(_state->Disk, std::try_to_lock);
}

std::function<std::unique_lock<std::mutex>()> SaveWriter::DiskHolder() const {
    return [state = _state] { return std::unique_lock(state->Disk, std::try_to_lock); };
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

void SaveWriter::SetUnansweredOfNewWriters(std::chrono::milliseconds after) {
    s_unanswered = after;
}

std::chrono::milliseconds SaveWriter::UnansweredOfNewWriters() {
    return s_unanswered;
}

}  // namespace Engine
