#pragma once

#include "devtools/skills/TestBase.h"
#include "model/content/CharacterTables.h"

namespace Velmora::Test {

/// A step for each character, who uses each targeted skill once among five sparring partners. A skill that changes no
/// stat is a warning, and one that is missing or makes the battle throw an error. The log lists every change.
class SkillsTest final : public TestBase {
public:
    using ResultType = TestResult::ResultType;

    /// Gathered since the last flush.
    std::string TestLog;

    SkillsTest() : TestBase("Character skills test") {}

    /// Every instance goes on with the content of the last initialisation, whichever instance made it.
    bool InitializeTest(Lumo::Sdk::IContentManager& contentManager, Path filename) override;
    int32_t GetSteps() const override;
    TestResult RunStep(int32_t stepIndex) override;
    std::string GetStepName(int32_t stepIndex) const override;

    /// The skill at that position of the character's list, used once in a new battle.
    ResultType RunSingleSkillTest(const std::string& character, int32_t skill);
    /// Appends the log to the file, if there is one, and empties it.
    void FlushStats();

private:
    struct Session;
    static std::unique_ptr<Session> s_session;

    Shared<Model::CharactersList> _characters;
    Path _filename;
};

}  // namespace Velmora::Test
