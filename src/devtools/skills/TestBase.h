#pragma once

#include "core/Core.h"
#include "core/io/Files.h"

namespace Lumo::Sdk {
class IContentManager;
}

namespace Velmora::Test {

struct TestResult {
    enum class ResultType { Ok, Error, Warning };

    ResultType Result = ResultType::Ok;
    std::string Message{};
    /// For a driver that groups results.
    List<TestResult> ChildResults{};
};

/// A check of the design data, in steps that a driver runs one by one.
class TestBase {
public:
    /// Where a driver may run the test.
    enum class RunModeType { Editor = 2, Game = 4, Both = Editor | Game };

    RunModeType RunMode = RunModeType::Both;

    virtual ~TestBase() = default;

    /// False, with the reason as the last message, when there is nothing to test. An empty path writes no log.
    virtual bool InitializeTest(Lumo::Sdk::IContentManager& contentManager, Path filename) = 0;
    virtual int32_t GetSteps() const = 0;
    virtual TestResult RunStep(int32_t stepIndex) = 0;
    virtual std::string GetStepName(int32_t stepIndex) const { return Format("Step {0}", stepIndex + 1); }

    const std::string& GetTestName() const { return _testName; }
    const std::string& GetLastMessage() const { return _lastMessage; }

protected:
    explicit TestBase(std::string testName) : _testName(std::move(testName)) {}

    std::string _testName;
    std::string _lastMessage;
};

}  // namespace Velmora::Test
