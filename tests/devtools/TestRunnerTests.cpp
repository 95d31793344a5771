#include "devtools/runner/KxSceneTestRunner.h"
#include "devtools/runner/KxTestRunnerHelper.h"
#include "support/engine/HeadlessEngine.h"

namespace Testing {
namespace {

using namespace Kestrix::Testrunner;
using Engine::Routine;

struct Sample {
    int Steps = 0;

    Routine FailsLate() {
        co_await Engine::NextFrame();
        ++Steps;
        throw Exception("late");
    }
    Routine FailsWhenCalled() { throw Exception("at once"); }
    Routine IsNoRoutine() { return {}; }
    Routine Passes() {
        co_await Engine::NextFrame();
        if (Steps != 1) throw Exception("not the same object");
    }
};

KxFixtureClass SampleTests() {
    return KxFixtureClass::Of<Sample>({{"FailsLate", &Sample::FailsLate},
                                       {"FailsWhenCalled", &Sample::FailsWhenCalled},
                                       {"IsNoRoutine", &Sample::IsNoRoutine},
                                       {"Passes", &Sample::Passes}});
}

void ExpectOutcomes(const KxFixtureClass& tests) {
    using testing::HasSubstr;
    const auto outcomes = tests.Methods.Select(
        [](const auto& method) { return method->Failure() ? ErrorText(method->Failure()) : "passed"; });
    EXPECT_THAT(outcomes,
                testing::ElementsAre(HasSubstr("late"), HasSubstr("at once"), HasSubstr("no routine"), "passed"));
}

struct SlowGame : IGameSpecificTestManager {
    bool IsLoaded = false;

    bool IsGameLoaded() override { return IsLoaded; }
    void InitTests() override { KxTestRunnerHelper::Instance()->Fixtures = {SampleTests()}; }
};

using TestRunnerTest = EngineTest;

TEST_F(TestRunnerTest, RunsOnceTheGameHasLoadedAndCanRunAgain) {
    const auto game = New<SlowGame>();
    KxSceneTestRunner::Build(game);
    const auto helper = KxTestRunnerHelper::Instance();
    Engine::Scenes::Loaded().Raise("First", Engine::LoadMode::Single);
    Engine::Scenes::Loaded().Raise("Second", Engine::LoadMode::Additive);
    Headless.RunFor(3);
    EXPECT_FALSE(helper->IsRunning());

    game->IsLoaded = true;
    ASSERT_TRUE(Headless.RunUntil([&] { return helper->IsRunning(); }));
    EXPECT_THROW(helper->StartRunner(), InvalidOperationException);
    while (helper->IsRunning()) Headless.RunFrame();
    ExpectOutcomes(helper->Fixtures[0]);

    // This run is still waiting for its first test when the engine ends.
    helper->StartRunner();
}

TEST_F(TestRunnerTest, UnitTestsNeedNoFrames) {
    const KxTestRunner runner{.Fixtures = {SampleTests()}};
    runner.Start();
    ExpectOutcomes(runner.Fixtures[0]);
    const List<std::string> report = Logged.Messages();
    EXPECT_THAT(report, testing::Contains(testing::MatchesRegex("FAILED Sample\\.FailsLate: .*late.*")));
    EXPECT_THAT(report, testing::Contains("PASSED Sample.Passes"));
}

}  // namespace
}  // namespace Testing
