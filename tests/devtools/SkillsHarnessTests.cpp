/*
 * Runs the skills harness on the shipped content and checks its results, its log and the unit it
 * aims at. Each step stands for one character, and the step's name is that character's id in the
 * content table. InitializeTest has to succeed before a step can run; it takes the content and a
 * path for the log, which may be empty. The last test does without a game and feeds the harness
 * fake content.
 */
#include "devtools/skills/SkillsTest.h"
#include "engine/platform/Folders.h"
#include "model/character/effects/SkillTypes.h"
#include "model/content/CharacterTables.h"
#include "model/content/SkillTables.h"
#include "support/game/GameTest.h"
#include "support/service/FakeContent.h"

namespace Testing {
namespace {

using SkillsHarnessTest = GameTest;
using Velmora::Test::SkillsTest;
using Result = SkillsTest::ResultType;

TEST_F(SkillsHarnessTest, EveryShippedSkillDoesSomething) {
    StartNewPlayer();
    const Path log = Engine::Folders::TemporaryCache() / "Skills.txt";
    SkillsTest harness;
    // An assertion and not an expectation: if this failed, there might be no steps, and the loop
    // would pass without having tried a skill.
    ASSERT_TRUE(harness.InitializeTest(Velmora::Game().Content(), log));
    for (int step = 0; step < harness.GetSteps(); ++step) {
        const auto result = harness.RunStep(step);
        EXPECT_EQ(result.Result, Result::Ok) << harness.GetStepName(step) << ": " << result.Message;
    }
    const std::string text = Files::ReadText(log);
    EXPECT_THAT(text, testing::StartsWith(Format("Test characters: {0}\n\nCharacter: ", harness.GetSteps())));
    // Pins the nesting of the log: a unit's heading two tabs deep, then its changes three tabs
    // deep.
    EXPECT_THAT(text, testing::HasSubstr("\t\tUnit: 4\n\t\t\t: Stat[Health].Value "));
    // Values are written with exactly three decimals, as in "Stat[Health].Value 120.000 ->
    // 95.500".
    EXPECT_THAT(text, testing::ContainsRegex(": Stat\\[Health\\]\\.Value [0-9]+\\.[0-9]{3} -> [0-9]+\\.[0-9]{3}\n"));
    // Every skill used changes the user's last skill id and its turn count, and neither is a change of the skill's.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("LastSkillId")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("TurnCount")));
}

TEST_F(SkillsHarnessTest, AMissingSkillIsAnError) {
    StartNewPlayer();
    SkillsTest harness;
    ASSERT_TRUE(harness.InitializeTest(Velmora::Game().Content(), {}));
    const std::string character = harness.GetStepName(0);
    // An index beyond the character's skills comes back as a result, with a message and a log
    // line, and not as an exception. Run this way, a single skill leaves its text in TestLog,
    // while RunStep below empties it.
    EXPECT_EQ(harness.RunSingleSkillTest(character, 40), Result::Error);
    EXPECT_EQ(harness.GetLastMessage(), "Skill (index 40) not available.");
    EXPECT_EQ(harness.TestLog, "\tSkill 40 not available!\n");

    // The row is changed after InitializeTest and the step still fails on the new name, so the
    // skills are read when the step runs and not when the harness is set up.
    Velmora::Game().Content().Table<Velmora::Model::CharactersList>().First()->Skills = "Nonsense";
    const auto result = harness.RunStep(0);
    EXPECT_EQ(result.Result, Result::Error);
    EXPECT_EQ(result.Message, "Skill not found: Nonsense");
    EXPECT_EQ(harness.TestLog, "") << "flushed without a file";
}

TEST_F(SkillsHarnessTest, AimsAtTheUsersTeamAtTheUserOrAtAnEnemy) {
    using Velmora::Model::PrimaryTargets;
    StartNewPlayer();
    SkillsTest harness;
    ASSERT_TRUE(harness.InitializeTest(Velmora::Game().Content(), {}));
    const auto& content = Velmora::Game().Content();
    const std::string skill =
        content.Table<Velmora::Model::CharactersList>().Get(harness.GetStepName(0))->GetSkills()[0];
    // A reference into the content's own row, so each assignment in the loop is what the next
    // skill run reads.
    int32_t& targets = content.Table<Velmora::Model::SkillsList>().Get(skill)->PrimaryTarget;
    // Pairs the target flags with the unit expected: the user alone gives 1, the user's team gives
    // 0 even when the user is flagged too, and an enemy gives 4.
    for (const auto& [flags, unit] : {std::pair(int32_t(PrimaryTargets::User), 1),
                                      {int32_t(PrimaryTargets::User) | int32_t(PrimaryTargets::UserTeam), 0},
                                      {int32_t(PrimaryTargets::UserTeam), 0},
                                      {int32_t(PrimaryTargets::Enemy), 4}}) {
        const std::string line = Format("Using skill 0 to target {0}", unit);
        // Counts the matching lines instead of looking for one, because two of the cases expect
        // unit 0. The line left by the first would otherwise satisfy the second.
        const auto aims = [&] {
            return Logged.Messages().Count([&](const std::string& logged) { return logged == line; });
        };
        const int before = aims();
        targets = flags;
        (void)harness.RunSingleSkillTest(harness.GetStepName(0), 0);
        EXPECT_EQ(aims(), before + 1) << flags;
    }
}

TEST(SkillsHarness, NeedsCharacters) {
    FakeContent content;
    SkillsTest harness;
    EXPECT_EQ(harness.GetStepName(0), "Not initialzied");
    // A table that is missing and a table without rows both make the setup fail, but with
    // different messages, and the harness has no steps afterwards.
    content.Set(Velmora::Model::CharactersList::Path(), {});
    EXPECT_FALSE(harness.InitializeTest(content, {}));
    EXPECT_EQ(harness.GetLastMessage(), "Error loading characters from KEP");
    content.Set(Velmora::Model::CharactersList::Path(), New<Velmora::Model::CharactersList>());
    EXPECT_FALSE(harness.InitializeTest(content, {}));
    EXPECT_EQ(harness.GetLastMessage(), "No characters in KEP");
    EXPECT_EQ(harness.GetSteps(), 0);
}

}  // namespace
}  // namespace Testing
