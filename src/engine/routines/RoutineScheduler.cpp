/*
 * Runs a routine's first step when it is started and each later one when its wait is over. A
 * StartedRoutine is shared by the list and the handles, so a handle can still ask about a routine
 * that has left the list. After each step the wait is copied out of the coroutine, and the two
 * resume methods decide by that copy. A stopped routine stays listed until the end of ResumeDue,
 * which keeps the indices of a running loop valid.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace Engine {

struct StartedRoutine {
    Routine Body;
    Wait::Kind WaitsFor = Wait::Kind::NextFrame;
    double Deadline = 0;
    std::int64_t WaitingSinceFrame = 0;
    bool Stopped = false;
    /// Its code is on the stack, so its frame has to outlast a stop.
    bool Busy = false;

    // Destroys the coroutine with its locals, unless it is running right now; then Run does so
    // once the code has returned.
    void Stop() {
        Stopped = true;
        if (!Busy) Body = {};
    }

    /// Runs code of the routine's own; when that throws, the routine ends.
    template <class Work>
    void Run(Work work) {
        Busy = true;
        const bool succeeded = Guarded(work);
        Busy = false;
        if (Stopped || !succeeded || Body.IsDone()) Stop();
    }

    void BeginWaiting() {
        // Durations are floats and frames are summed as doubles: 0.1 s must not take a frame longer for that.
        constexpr double Rounding = 1e-6;
        const Wait& wait = Body.Current();
        WaitsFor = wait.For;
        WaitingSinceFrame = Time::FrameCount();
        // A wait of 0.1 s begun at 5 s is due from about 5.099999 s.
        Deadline = (WaitsFor == Wait::Kind::Seconds ? Time::PreciseNow() : Time::PreciseUnscaledNow()) + wait.Duration -
                   Rounding;
    }

    // NextFrame needs no test, since ResumeDue passes over waits begun in the current frame.
    // EndOfFrame is left to ResumeEndOfFrame.
    bool IsDue(double now, double realNow) {
        switch (WaitsFor) {
            case Wait::Kind::NextFrame: return true;
            case Wait::Kind::EndOfFrame: return false;
            case Wait::Kind::Seconds: return now >= Deadline;
            case Wait::Kind::RealSeconds: return realNow >= Deadline;
            case Wait::Kind::Condition: break;
        }
        bool holds = false;
        // The condition is the routine's own code: it may throw, which ends the routine, or stop
        // it, hence the second test below.
        Run([&] { holds = Body.Current().Condition(); });
        return holds && !Stopped;
    }
};

bool RoutineHandle::IsRunning() const {
    return _started && !_started->Stopped;
}

void RoutineHandle::Stop() const {
    // The handle may itself be a local of the routine.
    if (const auto started = _started) started->Stop();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::vector<RoutineHandle>& owned) {
    const auto started = std::make_shared<StartedRoutine>(StartedRoutine{std::move(routine)});
    // Drops handles of ended routines, so that an owner which keeps starting new ones does not
    // gather them.
    std::erase_if(owned, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    owned.push_back(RoutineHandle(started));
    Step(*started);
    if (!started->Stopped) _routines.push_back(started);
    return RoutineHandle(started);
}

void RoutineScheduler::ResumeDue() {
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::PreciseNow();
    const double realNow = Time::PreciseUnscaledNow();
    // The count is fixed beforehand, because a step may start routines, and those have just had
    // their first step. Indexing also survives the list growing.
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        StartedRoutine& routine = *_routines[i];
        if (!routine.Stopped && routine.WaitingSinceFrame < frame && routine.IsDue(now, realNow)) Step(routine);
    }
    std::erase_if(_routines, [](const auto& routine) { return routine->Stopped; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        StartedRoutine& routine = *_routines[i];
        // There is no frame test here, so a wait begun earlier in this frame ends in this frame.
        if (!routine.Stopped && routine.WaitsFor == Wait::Kind::EndOfFrame) Step(routine);
    }
}

void RoutineScheduler::Step(StartedRoutine& routine) {
    routine.Run([&] {
        // Passed by reference, so that a stop from inside the routine is noticed before it goes on
        // to another step.
        routine.Body.Advance(routine.Stopped);
        routine.Body.ThrowIfFailed();
        routine.BeginWaiting();
    });
}

}  // namespace Engine
