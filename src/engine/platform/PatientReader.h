#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/Core.h"
#include "core/io/Files.h"

namespace Engine {

/// Reads whole files for the main thread, which waits for a disk that does not answer no longer than a short patience.
/// Each read runs on a thread of its own; one that outlasts the patience is given up, and goes on by itself. Until it
/// comes back the disk counts as not answering, and later reads are given up at once, so that a disk that has stopped
/// costs the frame loop one patience and not one for each read. A read that is merely slow is waited for with frames
/// drawn and told to nobody: only one that has been out for `c_unanswered` tells that the disk does not answer.
///
/// Everything public is for the main thread.
class PatientReader {
public:
    /// How long the main thread waits for a read, no longer than a frame may take.
    static constexpr std::chrono::milliseconds c_patience{100};
    /// How long a read may be out before the disk is told as not answering.
    static constexpr std::chrono::milliseconds c_unanswered{500};

    enum class Outcome { Read, Missing, Failed, NoAnswer };

    struct Result {
        Outcome Outcome = Outcome::Missing;
        Bytes Bytes;
        /// Why a read failed, or found no file.
        std::string Error;
    };

    /// Told on the main thread when a read given up has been out for `c_unanswered` (false), and when it has then come
    /// back (true).
    using OnAnswering = std::function<void(bool isAnswering)>;

    explicit PatientReader(OnAnswering onAnswering = {});
    /// Leaves the reads on their way to end by themselves, unheard.
    ~PatientReader();
    PatientReader(const PatientReader&) = delete;
    PatientReader& operator=(const PatientReader&) = delete;

    Result Read(const Path& file);

    /// Runs `work`, which looks into the disk, as a read runs: true once it is done within the patience, with what it
    /// threw thrown here, and false when it is given up, or at once while the disk does not answer. A `work` that is
    /// given up goes on by itself, so it must own what it touches. One for which no thread can start is never done on
    /// the main thread: it is false, as if given up, but the disk still counts as answering and the next call tries
    /// again.
    bool Run(Action<> work);

    /// Whether no read that was given up is still on its way.
    bool IsAnswering() const;

    /// Runs on a read's thread before it reads; tests hold a read up with it.
    void SetBeforeRead(Action<> beforeRead);

private:
    struct State;

    std::shared_ptr<State> _state;
};

}  // namespace Engine
