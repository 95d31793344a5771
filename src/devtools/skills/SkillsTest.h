#pragma once

#include "devtools/skills/TestBase.h"

namespace Velmora::Model {
struct Characters;
struct Skills;
}  // namespace Velmora::Model

namespace Velmora::Test {

/// A step for each character, who uses each targeted skill once among five sparring partners. A skill that changes no
/// stat is a warning, and one that is missing or makes the battle throw an error. The log lists every change.
class SkillsTest final : public TestBase {
public:
    bool InitializeTest(Lumo::Sdk::IContentManager& content, Path logFile) override;
    int32_t GetSteps() const override { return _characters.Count(); }
    TestResult RunStep(int32_t stepIndex) override;
    std::string GetStepName(int32_t stepIndex) const override;
    std::string GetTestName() const override { return "Character skills test"; }

private:
    using ResultType = TestResult::ResultType;

    ResultType TestSkillsOf(const Model::Characters& character);
    ResultType RunSingleSkillTest(const Model::Characters& character, int32_t position, const Model::Skills& skill);
    void FlushStats();

    Lumo::Sdk::IContentManager* _content = nullptr;
    List<Shared<Model::Characters>> _characters;
    Path _logFile;
    std::string _testLog;
};

}  // namespace Velmora::Test
