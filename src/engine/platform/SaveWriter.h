#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "core/Core.h"
#include "core/io/Files.h"

namespace Engine {

/// Writes saves on a thread of its own, so that a save in play costs the frame loop no more than handing its files
/// over. The saves are written one at a time, in the order they were handed over; one handed over while another is
/// written waits, together with any others that follow it, as one save in which a file's later bytes win. The files of
/// a save that failed stay with the next one, so that nothing handed over is lost before it is on the disk.
///
/// A disk may also stop answering, as a network home whose server went away does: the frame loop never waits for it
/// beyond a short patience, and a save that has not landed after `c_unanswered` is told as one that failed.
///
/// Everything public is for the main thread. Destroying the writer writes what is still waiting, and then ends it.
class SaveWriter {
public:
    /// How long a save may be on its way to the disk before it is told as failed, with the reason
    /// `std::errc::timed_out`.
    static constexpr std::chrono::seconds c_unanswered{4};

    /// The bytes of each file, by name, and the folder that holds them.
    struct Save {
        Path Folder;
        OrderedMap<std::string, Bytes> Files;
    };

    /// Writes one save; it runs on the writer's thread, and calls `beforeStep` before every change to the disk.
    using WriteSave = std::function<void(const Save& save, const Action<>& beforeStep)>;
    /// Told on the main thread of every save written, in order: with the error of one that failed, else empty.
    using OnWritten = std::function<void(const std::exception_ptr& error)>;
    /// Names the files, by name, that a step deletes.
    using Deletes = std::function<bool(const std::string& name)>;
    /// A change to a folder's files other than writing them, as deleting some; it runs on the writer's thread, and
    /// calls `beforeStep` before every change to the disk.
    using Step = std::function<void(const Action<>& beforeStep)>;

    SaveWriter(WriteSave write, OnWritten onWritten);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Hands a save over and returns at once; saves of several folders wait in the order they came. Throws when the
    /// writer's thread cannot start; the save is then kept as one that failed.
    void Write(Save save);

    /// Hands a step over and returns at once: it runs after every save and step handed over before it, and before
    /// those that follow, so that a deletion is never undone by a save from before it, and never undoes one from after.
    /// The files of `folder` that `deletes` names are forgotten from the saves before it, and read as missing
    /// (`IsDeleted`) until a later save holds them again. A step that lands is told as a save that worked; what it
    /// throws goes to the future it returns, and to nobody else. Throws when the writer's thread cannot start.
    std::shared_future<void> Then(const Path& folder, Deletes deletes, Step step);

    /// Whether a step not done yet deletes the file, with no save after it that holds it: it reads as missing,
    /// whatever the disk still holds.
    bool IsDeleted(const Path& folder, const std::string& name) const;

    /// Whether anything handed over is not known to be on the disk yet: a save or step waiting, one on its way or a
    /// failed save.
    bool HoldsUnwritten() const;

    /// `HoldsUnwritten` for whoever may outlive the writer, from any thread: false once it is gone.
    std::function<bool()> UnwrittenWatch() const;

    /// Hands the files of the save that failed over once more, if any: for a disk that may have come back.
    void WriteAgain();

    /// The latest bytes handed over for a file that are not known to be on the disk yet.
    Optional<Bytes> Find(const Path& folder, const std::string& name) const;

    /// Returns once every save handed over has been written or has failed, having told of each.
    void Finish();

    /// As `Finish`, but waits no longer than `patience`; whether every save was done by then. Those still on their way
    /// are told as they land. The main thread calls this, not `Finish`, where the disk may have stopped answering.
    bool FinishWithin(std::chrono::milliseconds patience);

    /// Tells the save being written as failed, once, when it has been on its way to the disk for `c_unanswered`; it
    /// goes on, and its outcome is told when it lands. Call it once a frame.
    void Watch();

    /// Forgets the files of `folder` that `forget` names, of the saves not yet written or failed, and then finishes
    /// as `Finish` does: for files that are about to be deleted on purpose.
    void Forget(const Path& folder, const std::function<bool(const std::string& name)>& forget);

    /// Keeps the writer's thread off the disk for as long as it is held, unless it is on the disk now: then the lock
    /// owns nothing, and only files that the writer does not hold may be read, as they stand. Hand nothing over and
    /// wait for nothing while it is held.
    [[nodiscard]] std::unique_lock<std::mutex> TryHoldDisk();
    /// `TryHoldDisk` for a read on another thread, which may outlive the writer.
    std::function<std::unique_lock<std::mutex>()> DiskHolder() const;

    /// Runs on the writer's thread before every change to the disk; tests hold a save up or break it with it.
    void SetBeforeStep(Action<> beforeStep);

    /// How long a save may be on its way to the disk before `Watch` tells it: `c_unanswered`, unless a test that holds
    /// saves up for a while sets it longer.
    void SetUnanswered(std::chrono::milliseconds after);

    /// The bound that writers made from now on start with, in place of `c_unanswered`: for tests, whose saves a loaded
    /// machine may keep from the disk for seconds. Main thread only.
    static void SetUnansweredOfNewWriters(std::chrono::milliseconds after);
    static std::chrono::milliseconds UnansweredOfNewWriters();

private:
    struct State;

    void Start();

    std::shared_ptr<State> _state;
    std::thread _thread;
};

}  // namespace Engine
