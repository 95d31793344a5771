#pragma once

#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

/// Resumes started routines, in the order they were started. Components and the Host are its only callers.
class RoutineScheduler {
public:
    /// Adds the routine to `owned`, and only then runs its first step, so that the owner can stop it during that step.
    RoutineHandle Start(Routine routine, std::vector<RoutineHandle>& owned);

    void ResumeDue();
    void ResumeEndOfFrame();

private:
    static void Step(StartedRoutine& routine);

    std::vector<std::shared_ptr<StartedRoutine>> _routines;
};

}  // namespace Engine
