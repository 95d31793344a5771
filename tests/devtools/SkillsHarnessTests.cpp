#include "devtools/skills/SkillsTest.h"
#include "engine/platform/Folders.h"
#include "model/content/CharacterTables.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using SkillsHarnessTest = GameTest;
using Result = Velmora::Test::TestResult::ResultType;

TEST_F(SkillsHarnessTest, EveryShippedSkillDoesSomethingAndAMissingOneIsAnError) {
    StartNewPlayer();
    const Path log = Engine::Folders::TemporaryCache() / "Skills.txt";
    Velmora::Test::SkillsTest harness;
    ASSERT_TRUE(harness.InitializeTest(Velmora::Game().Content(), log));
    for (int step = 0; step < harness.GetSteps(); ++step) {
        const auto [result, message] = harness.RunStep(step);
        EXPECT_EQ(result, Result::Ok) << harness.GetStepName(step) << ": " << message;
    }
    EXPECT_THAT(Files::ReadText(log), testing::HasSubstr("\t\tUnit: 4\n\t\t\t: Stat[Health].Value "));

    Velmora::Game().Content().Table<Velmora::Model::CharactersList>().First()->Skills = "Nonsense";
    const auto [result, message] = harness.RunStep(0);
    EXPECT_EQ(result, Result::Error);
    EXPECT_EQ(message, "Skill not found: Nonsense");
}

}  // namespace
}  // namespace Testing
