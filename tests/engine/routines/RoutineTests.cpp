/*
 * Runs coroutines on a component of a headless engine and checks when they resume, what ends them
 * and where their exceptions go. Small helper coroutines wait, run an action or tick for ever, and
 * leave notes whose order each test compares frame by frame. A started routine runs at once up to
 * its first real wait, and the engine then resumes it at fixed points of the frame. The last test
 * needs no component and steps a routine by hand.
 */
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"

#include "core/ScopeExit.h"
#include "engine/scene/Time.h"
#include "support/core/Failure.h"
#include "support/engine/Probe.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RoutineTest : public Testing::ProbeTest {
protected:
    Handle<Component> Runner = SceneObject::Create("Runner")->AddComponent<Component>();

    // Both parameters are taken by value so that they live in the coroutine's frame. References to
    // a caller's temporaries would dangle once the coroutine is suspended.
    template <class Awaitable>
    static Routine After(Awaitable awaited, std::string note) {
        co_await std::move(awaited);
        Note(note);
    }

    // Never suspends, so a routine that awaits it goes on in the same step.
    static Routine Do(std::function<void()> action) {
        action();
        co_return;
    }

    /// Runs the action, nested, in its second step.
    static Routine Ticks(std::function<void()> action = [] {}) {
        // Noted when the coroutine's locals are destroyed. The loop below has no end, so this
        // happens through a stop or an exception.
        const ScopeExit done([] { Note("freed"); });
        co_await NextFrame();
        Note("tick");
        co_await Do(action);
        for (;;) {
            Note("tock");
            co_await NextFrame();
        }
    }

    // Counts from just after the start, so a routine that ends at once gives 0. One that is still
    // running when the limit of 2 is reached gives -1.
    int FramesUntilOver(const Wait& wait) {
        const RoutineHandle routine = Runner->StartRoutine(After(wait, "over"));
        const auto start = Time::FrameCount();
        return Headless.RunUntil([&] { return !routine.IsRunning(); }, 2) ? int(Time::FrameCount() - start) : -1;
    }
};

TEST_F(RoutineTest, WaitsLastAsLongAsTheySay) {
    const Wait tenth = Seconds(0.1f);
    EXPECT_EQ(FramesUntilOver(NextFrame()), 1);
    EXPECT_EQ(FramesUntilOver(Seconds(0)), 1);
    // A frame lasts a thirtieth of a second here, so 0.1 seconds take 3 frames. Waiting on the
    // same value again must take as long, since a Wait keeps no progress of its own. At a quarter
    // of the speed it takes 12 frames, and at scale 0 it never ends, while real seconds go on: 0.5
    // x 30 = 15.
    EXPECT_EQ(FramesUntilOver(tenth), 3);
    EXPECT_EQ(FramesUntilOver(tenth), 3);
    EXPECT_EQ(FramesUntilOver(Until([] { return true; })), 0);
    EXPECT_EQ(FramesUntilOver(While([end = Time::FrameCount() + 4] { return Time::FrameCount() < end; })), 4);
    Time::SetScale(0.25f);
    EXPECT_EQ(FramesUntilOver(tenth), 12);
    Time::SetScale(0);
    EXPECT_EQ(FramesUntilOver(tenth), -1);
    EXPECT_EQ(FramesUntilOver(RealSeconds(0.5f)), 15);
}

TEST_F(RoutineTest, RoutinesResumeBetweenTheUpdatesOrAfterThePicture) {
    SceneObject::Create("A")->AddComponent<Testing::Probe>();
    Host::On(Phase::Render).Add([] { Note("draw"); });
    On("A.start", [](Testing::Probe& probe) {
        probe.StartRoutine(After(NextFrame(), "next"));
        // The inner routine ends after the drawing, and the outer one must follow in the same
        // frame.
        probe.StartRoutine(After(After(EndOfFrame(), "end"), "outer"));
    });

    EXPECT_EQ(Frame(), "A.start A.update A.late draw end outer");
    EXPECT_EQ(Frame(), "A.update next A.late draw");
}

TEST_F(RoutineTest, ARoutineWaitsForOthersAndForOperations) {
    const auto operation = New<AsyncOperation>();
    const RoutineHandle first = Runner->StartRoutine(After(operation, "loaded"));
    Runner->StartRoutine(After(first, "second"));
    Runner->StartRoutine(After(Do([] { Note("nested"); }), "at once"));
    // Awaiting a routine that holds no coroutine counts as done and does not suspend.
    Runner->StartRoutine(After(Routine(), "empty"));
    EXPECT_EQ(Notes(), "nested at once empty");
    EXPECT_EQ(Frame(), "");

    // One frame is enough for both: the first routine resumes, and the one waiting for it follows.
    operation->Complete();
    EXPECT_EQ(Frame(), "loaded second");
}

TEST_F(RoutineTest, ARoutineEndsWithItsObjectButNotWithDisabling) {
    const RoutineHandle routine = Runner->StartRoutine(Ticks());
    Runner->SetEnabled(false);
    EXPECT_EQ(Frame(), "tick tock");

    // Deactivating the object, unlike disabling the component, destroys its routines at once,
    // before any frame runs.
    Runner->Owner().SetActive(false);
    EXPECT_EQ(Notes(), "freed");
    EXPECT_FALSE(Runner->StartRoutine(Do([] { Note("ran"); })).IsRunning());
    Runner->Owner().SetActive(true);
    // Stopping a routine that has already ended does nothing, and activating the object again does
    // not bring it back.
    routine.Stop();
    EXPECT_EQ(Notes() + Frame(), "");

    Runner->StartRoutine(Ticks());
    // Destruction waits for the end of the frame, so the routine still gets its step before it is
    // freed.
    Runner->Destroy();
    EXPECT_EQ(Frame(), "tick tock freed");
}

TEST_F(RoutineTest, ARoutineMayEndItselfFromInside) {
    RoutineHandle self;
    // Each action runs inside the nested routine while the outer one is still on the stack, so the
    // coroutine may be freed only after control has left it. DestroyNow must be the last, because
    // every round needs the Runner again.
    const std::function<void()> endings[] = {
        [&] { self.Stop(); },
        [&] { Runner->StopAllRoutines(); },
        [&] { Runner->Owner().SetActive(false); },
        [&] { Runner->Owner().DestroyNow(); },
    };
    for (const auto& ending : endings) {
        Runner->Owner().SetActive(true);
        self = Runner->StartRoutine(Ticks(ending));
        EXPECT_EQ(Frame(), "tick freed");
        EXPECT_FALSE(self.IsRunning());
        EXPECT_EQ(Frame(), "");
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
    Runner->StartRoutine(Ticks([] { throw Exception("snapped"); }));
    // The condition is false at frame 0, when the routine starts, and throws when it is asked
    // again during the frame.
    Runner->StartRoutine(
        After(Until([] { return Time::FrameCount() > 0 ? throw Exception("unsure") : false; }), "never"));
    Runner->StartRoutine(After(NextFrame(), "spared"));

    EXPECT_EQ(Frame(), "tick freed spared");
    EXPECT_EQ(Frame(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("snapped"), HasSubstr("unsure")));
}

TEST_F(RoutineTest, ARoutineCanBeSteppedByHand) {
    Routine routine = After(After(Seconds(2), "inner"), "outer");
    // Step returns true while the routine is suspended, and Current then gives the wait of the
    // innermost one. Stepping by hand does not wait out the 2 seconds, and a step after the end
    // gives false again.
    EXPECT_TRUE(routine.Step());
    EXPECT_EQ(routine.Current().Duration, 2);
    EXPECT_FALSE(routine.Step());
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(Notes(), "inner outer");

    // Without an engine to log it, the exception reaches whoever called Step.
    EXPECT_EQ(Testing::FailureOf([] { Do([] { throw Exception("snapped"); }).Step(); }), "snapped");
}

}  // namespace
}  // namespace Engine
