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
};

/// A check of the design data, in steps that a driver runs one by one.
class TestBase {
public:
    virtual ~TestBase() = default;

    /// False, with the reason as the last message, when there is nothing to test. An empty path writes no log.
    virtual bool InitializeTest(Lumo::Sdk::IContentManager& content, Path logFile) = 0;
    virtual int32_t GetSteps() const = 0;
    virtual TestResult RunStep(int32_t stepIndex) = 0;
    virtual std::string GetStepName(int32_t stepIndex) const = 0;
    virtual std::string GetTestName() const = 0;

    const std::string& GetLastMessage() const { return _lastMessage; }

protected:
    std::string _lastMessage;
};

}  // namespace Velmora::Test
