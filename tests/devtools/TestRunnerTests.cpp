/*
 * Tests the test runner from its parts up to the whole: finding marked methods, running one
 * method, running a class on the calling thread, and running from a scene trigger while the engine
 * makes frames. Sample and Helpers, described at namespace scope, make up the module that the
 * runner searches, and c_report is the outcome expected of each full run. In frame mode the runner
 * has a thread of its own that waits in real time, so those tests must keep running frames and
 * sleep between them.
 */
#include <thread>

#include "devtools/runner/KxSceneTestRunner.h"
#include "devtools/runner/KxTestRunnerHelper.h"
#include "devtools/runner/KxTestRunnerUtils.h"
#include "support/engine/HeadlessEngine.h"

namespace Testing {
namespace {

using namespace Kestrix::Testrunner;
using Engine::Routine;
using testing::HasSubstr;

// The methods depend on one another: FailsInItsThirdStep leaves Steps at 2 and Passes demands 2.
// They pass only if the runner keeps one object for the class and runs the methods in the order
// listed.
struct Sample {
    int Steps = 0;

    Routine FailsInItsThirdStep() {
        // Waits with Steps at 0 and again at 1, then leaves the loop at 2, so the exception comes
        // in the third step. Steps is a member and keeps its 2 afterwards.
        for (; Steps < 2; ++Steps) co_await Engine::NextFrame();
        throw Exception("third");
    }
    // Has no co_await and so is no coroutine: the exception leaves the call itself, before there
    // is a routine to step.
    Routine FailsWhenCalled() { throw Exception("at once"); }
    // Returns an empty routine, which the runner must report as a failure instead of stepping it.
    Routine IsNoRoutine() { return {}; }
    Routine Passes() {
        co_await Engine::NextFrame();
        if (Steps != 2) throw Exception("not on the object of the others");
    }
    // Carries no mark in s_sample, so the runner passes it over. Another test marks it to have its
    // return type refused.
    int IsNoTest() { return Steps; }
};

// Its method has no mark, so the class yields no fixture, yet it is still part of the module.
struct Helpers {
    Routine Wait() { co_await Engine::NextFrame(); }
};

// The third element lists a method's marks, and each mark makes one test, so Passes with its two
// runs twice. Objects at namespace scope are initialized in the order they stand in the file, and
// the tests rely on it: ExecutingModule()[0] is Sample and [1] is Helpers.
const KxTestClass s_sample{KxTypeInfo::Of<Sample>({{"FailsInItsThirdStep", &Sample::FailsInItsThirdStep, {{}}},
                                                   {"FailsWhenCalled", &Sample::FailsWhenCalled, {{}}},
                                                   {"IsNoRoutine", &Sample::IsNoRoutine, {{}}},
                                                   {"IsNoTest", &Sample::IsNoTest},
                                                   {"Passes", &Sample::Passes, {{}, {.Author = "twice"}}}})};
const KxTestClass s_helpers{KxTypeInfo::Of<Helpers>({{"Wait", &Helpers::Wait}})};

const List<std::string> c_report = {"FAILED Sample.FailsInItsThirdStep", "FAILED Sample.FailsWhenCalled",
                                    "FAILED Sample.IsNoRoutine", "PASSED Sample.Passes", "PASSED Sample.Passes"};

/// The runner's lines, cut after the test's name.
List<std::string> Report(const List<std::string>& logged) {
    List<std::string> lines;
    for (const std::string& line : logged) {
        // "FAILED Sample.FailsWhenCalled: Exception: at once" becomes "FAILED
        // Sample.FailsWhenCalled". A line without a colon is kept whole, since find then returns
        // npos.
        if (line.starts_with("PASSED ") || line.starts_with("FAILED ")) lines.Add(line.substr(0, line.find(':')));
    }
    return lines;
}

TEST(TestRunner, FindsTheMarkedMethodsAndRefusesAReturnTypeThatTheMarkDoesNotAllow) {
    const KxTestRunner runner(ExecutingModule());
    const List<KxFixtureClass> fixtures = runner.GetClassList();
    ASSERT_EQ(fixtures.Count(), 1);
    EXPECT_EQ(fixtures[0].ClassType->Name, "Sample");
    EXPECT_THAT(fixtures[0].Methods.Select([](const auto& method) { return method->Method->Name; }),
                testing::ElementsAre("FailsInItsThirdStep", "FailsWhenCalled", "IsNoRoutine", "Passes", "Passes"));

    // Building the runner does not throw; the return type is checked when the classes are listed.
    const KxTestRunner wrong({KxTypeInfo::Of<Sample>({{"IsNoTest", &Sample::IsNoTest, {{}}}})});
    EXPECT_THAT([&] { (void)wrong.GetClassList(); },
                testing::ThrowsMessage<NotSupportedException>(
                    "Property 'Sample.IsNoTest' has return type that is not supported: 'int'. Allowed return types "
                    "for TestRunnerAttribute: 'Routine'"));
}

TEST(TestRunner, RefusesToRunWithoutAClassAnObjectOrAMethod) {
    const KxTypeInfo& sample = ExecutingModule()[0];
    const auto method = std::make_shared<KxFixtureMethod>(&sample.Methods[0]);
    const auto unknown = std::make_shared<KxFixtureMethod>(nullptr);
    // Catches only the runner's own exception type, so any other escapes and fails the test.
    // "nothing" means that the call went through.
    const auto failureOf = [](const auto& run) {
        try {
            run();
        } catch (const KxInvalidTestOperationException& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    EXPECT_EQ(failureOf([] { KxFixtureClass{}.RunMethods(true); }), "Parameter 'ClassType' cannot be null!");
    // Each of these calls lacks just one thing, so the message can only be about that one.
    EXPECT_EQ(failureOf([&] { method->Run(nullptr, true, {}); }), "Argument 'classInstance' cannot be null!");
    EXPECT_EQ(failureOf([&] { unknown->Run(sample.Create(), true, {}); }), "Parameter 'Method' cannot be null!");
    EXPECT_EQ(KxInvalidTestOperationException(List<std::string>{"no", "such", "test"}).Message(), "no such test");
}

TEST(TestRunner, UnitTestsRunOnTheCallingThreadAndEachFailureStaysWithItsTest) {
    CapturedLog logged;
    KxTestRunner runner(ExecutingModule());
    // With this set, Start returns after the last test has ended, and the log can be read at once
    // without running frames.
    runner.IsUnitTest = true;
    runner.Start();
    EXPECT_EQ(Report(logged.Messages()), c_report);
    // Report cuts the reasons off, so they are checked on the whole lines here.
    EXPECT_THAT(logged.Messages(), testing::Contains(HasSubstr("FailsWhenCalled: Exception: at once")));
    EXPECT_THAT(logged.Messages(), testing::Contains(HasSubstr("IsNoRoutine: InvalidOperationException: The runner "
                                                               "was handed no routine")));
}

TEST(TestRunner, InFrameModeTheRunnerSeesTheEndOfATestAtItsNextLookASecondLater) {
    const KxTypeInfo& helpers = ExecutingModule()[1];
    const auto method = std::make_shared<KxFixtureMethod>(&helpers.Methods[0]);
    std::thread frames;
    // The test ends half a second after it was queued: after the runner's first look, even on a machine so busy that
    // the look comes late, and long before its second.
    const auto queue = [&frames](std::function<Routine()> function) {
        // The function is moved into the thread because the parameter is gone once this lambda
        // returns, half a second before it is called.
        frames = std::thread([function = std::move(function)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Routine test = function();
            while (test.Step()) continue;
        });
    };
    const auto start = std::chrono::steady_clock::now();
    // False selects frame mode: the method hands its routine to `queue` and then looks from time
    // to time whether it has ended.
    method->Run(helpers.Create(), false, queue);
    const auto waited = std::chrono::steady_clock::now() - start;
    // A std::thread that is still joinable when destroyed ends the program, so join comes before
    // the expectations.
    frames.join();
    // The test is over after about half a second, but the first look came too early to see that. A
    // wait of a full second shows that the end was found at the second look.
    EXPECT_GE(waited, std::chrono::seconds(1));
    EXPECT_FALSE(method->Failure());
}

TEST(TestRunner, ANestedRoutineRunsWithinItsParentAndAFailureOrNoRoutineEndsIt) {
    struct Nested {
        static Routine Inner(int& steps) {
            ++steps;
            co_await Engine::NextFrame();
            ++steps;
        }
        static Routine Outer(int& steps, bool fails) {
            co_await Inner(steps);
            if (fails) throw Exception("after the inner one");
        }
    };
    for (const bool fails : {false, true}) {
        int steps = 0;
        // Starts out as a failure so that success has to be reported too: the callback must
        // replace it with a null pointer, or the text below would not be empty.
        std::exception_ptr ended = std::make_exception_ptr(Exception("not yet"));
        Routine wrapper = KxTestRunnerUtils::RunThrowingIteratorStack(Nested::Outer(steps, fails),
                                                                      [&](auto failure) { ended = failure; });
        while (wrapper.Step()) continue;
        // Two in both cases: the inner routine finishes both its halves before the outer one goes
        // on to throw or return.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(ended ? ErrorText(ended) : "", fails ? "Exception: after the inner one" : "");
    }
    std::exception_ptr ended;
    Routine wrapper = KxTestRunnerUtils::RunThrowingIteratorStack({}, [&](auto failure) { ended = failure; });
    while (wrapper.Step()) continue;
    EXPECT_THROW(std::rethrow_exception(ended), NullReferenceException);

    EXPECT_THAT(KxTestRunnerUtils::PseudoShortId(8), testing::MatchesRegex("[0-9a-f]{8}"));
}

// A game whose loading the test decides through IsLoaded, and which counts how often it is asked
// to prepare.
struct SlowGame : IGameSpecificTestManager {
    bool IsLoaded = false;
    int Preparations = 0;

    bool IsGameLoaded() override { return IsLoaded; }
    void InitTests() override { ++Preparations; }
    void ResetPlayer() override {}
    std::string GetGuid() override { return {}; }
};

class TestRunnerTest : public EngineTest {
protected:
    /// In real time as well, since the runner's thread takes its own: a second at least for each test.
    bool RunFramesUntil(const std::function<bool()>& isDone) {
        // The limit is in real time, so a runner that hangs fails the test after 30 seconds
        // instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && !isDone()) {
            Headless.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so that a condition met by the last frame before the deadline still
        // counts.
        return isDone();
    }
};

TEST_F(TestRunnerTest, RunsOnceTheGameHasLoadedAndOnlyOnce) {
    const auto game = New<SlowGame>();
    const auto trigger = KxSceneTestRunner::Build(game);
    // A second Build returns the same trigger but prepares the game again, hence two preparations.
    EXPECT_EQ(KxSceneTestRunner::Build(game), trigger);
    EXPECT_EQ(game->Preparations, 2);
    // Both scenes load before the game is ready. The run that follows names only the first.
    Engine::Scenes::Loaded().Raise("First", Engine::LoadMode::Single);
    Engine::Scenes::Loaded().Raise("Second", Engine::LoadMode::Additive);
    Headless.RunFor(5);
    EXPECT_FALSE(KxTestRunnerHelper::IsRunning());

    game->IsLoaded = true;
    ASSERT_TRUE(Headless.RunUntil(KxTestRunnerHelper::IsRunning));
    EXPECT_THAT([] { KxTestRunnerHelper::StartRunner(); },
                testing::ThrowsMessage<InvalidOperationException>(
                    "Runner thread is currently alive. Cannot start test runner."));
    ASSERT_TRUE(RunFramesUntil([&] { return Report(Logged.Messages()).Count() == c_report.Count(); }));
    EXPECT_EQ(Report(Logged.Messages()), c_report);

    // The runner is let go in the frame after its thread has ended.
    std::string refusal;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // No frame may run in this loop. While the thread lives, the refusal begins with "Runner
    // thread"; once it has ended, with "Test runner", until a frame lets the runner go. Had a
    // frame run here, StartRunner could succeed and begin a second run.
    while (std::chrono::steady_clock::now() < deadline && !refusal.starts_with("Test runner")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        try {
            KxTestRunnerHelper::StartRunner();
        } catch (const InvalidOperationException& error) {
            refusal = error.what();
        }
    }
    EXPECT_EQ(refusal, "Test runner is currently running tests. Cannot start test runner.");
    Headless.RunFrame();
    EXPECT_FALSE(KxTestRunnerHelper::IsRunning());
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({"SceneTestRunner is starting tests",
                                                     "Scene Loaded, name: First, mode: Single. Starting tests."}));

    // This run is still waiting for its first test when the engine ends.
    KxTestRunnerHelper::StartRunner();
}

TEST_F(TestRunnerTest, ATriggerPutIntoASceneWaitsForItsGameBeforeItStarts) {
    // A scene may hold the trigger before anything has handed it the game's test manager.
    const auto trigger =
        Engine::SceneObject::Create(std::string(KxSceneTestRunner::ObjectName))->AddComponent<KxSceneTestRunner>();
    Engine::Scenes::Loaded().Raise("First", Engine::LoadMode::Single);
    Headless.RunFor(5);
    EXPECT_FALSE(KxTestRunnerHelper::IsRunning());

    const auto game = New<SlowGame>();
    game->IsLoaded = true;
    // Build takes the trigger already in the scene and hands it the game. No further scene load is
    // raised, so the start comes from the one before, which the trigger has kept in mind.
    EXPECT_EQ(KxSceneTestRunner::Build(game), trigger);
    ASSERT_TRUE(Headless.RunUntil(KxTestRunnerHelper::IsRunning));
    ASSERT_TRUE(RunFramesUntil([&] { return Report(Logged.Messages()).Count() == c_report.Count(); }));
    TakeErrors();
}

TEST_F(TestRunnerTest, TheTriggerTakesAnObjectOfItsNameThatLacksIt) {
    const auto stranger = Engine::SceneObject::Create(std::string(KxSceneTestRunner::ObjectName));
    const auto trigger = KxSceneTestRunner::Build(New<SlowGame>());
    ASSERT_TRUE(trigger);
    // The trigger was added to the object already there, and no second object of that name was
    // made to hold it.
    EXPECT_EQ(&trigger->Owner(), stranger.Get());
    TakeErrors();
}

TEST_F(TestRunnerTest, TheHelperStartsOneQueuedRoutineAFrame) {
    List<int> started;
    // Makes a function that notes its number when called and returns an empty routine, so only the
    // start of each is recorded.
    const auto record = [&started](int frame) {
        return [&started, frame] {
            started.Add(frame);
            return Routine();
        };
    };
    KxTestRunnerHelper::Build();
    for (int i = 1; i <= 3; ++i) KxTestRunnerHelper::QueueFunction(record(i));
    for (int frame = 0; frame < 3; ++frame) {
        Headless.RunFrame();
        // All three were queued before the first frame, so the count rises by one a frame only if
        // the helper holds the others back.
        EXPECT_EQ(started.Count(), frame + 1);
    }
    EXPECT_THAT(started, testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(Logged.Messages(), testing::Contains("KxTestRunnerHelper Build, new instance"));
}

}  // namespace
}  // namespace Testing
