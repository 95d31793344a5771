#include <gmock/gmock.h>

#include <cerrno>

#include "core/io/Files.h"
#include "engine/platform/SaveHealth.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(SaveProblem, IsWhatTheFailureMeansToThePlayer) {
    const std::pair<int, SaveProblem> cases[] = {
        {ENOSPC, SaveProblem::NoSpace},      {EDQUOT, SaveProblem::NoSpace},     {EFBIG, SaveProblem::NoSpace},
        {EACCES, SaveProblem::NoPermission}, {EPERM, SaveProblem::NoPermission}, {EROFS, SaveProblem::NoPermission},
        {EIO, SaveProblem::Other},           {ENOENT, SaveProblem::Other},
    };
    for (const auto& [number, expected] : cases) {
        const std::error_code reason(number, std::system_category());
        EXPECT_EQ(SaveProblemOf(FileSystemException("cannot write", reason)), expected) << reason.message();
        EXPECT_EQ(SaveProblemOf(std::filesystem::filesystem_error("cannot write", reason)), expected)
            << reason.message();
    }
    EXPECT_EQ(SaveProblemOf(IOException("cut short")), SaveProblem::Other);
}

struct SaveHealthTest : Testing::EngineTest {
    SaveHealthTest() {
        SaveHealth::Changed().Add([this](SaveProblem problem) { Told.push_back(problem); });
    }

    std::vector<SaveProblem> Told;
};

/// Two keepers on one full disk make one notice, and it ends only once both save again.
TEST_F(SaveHealthTest, IsToldOnceForAllKeepersAndWorksOnceEachDoes) {
    bool diskIsBack = false;
    int savedAgain = 0;
    Action<> saveSettings;
    saveSettings = [&] {
        ++savedAgain;
        SaveHealth::Tell("settings", diskIsBack ? SaveProblem::None : SaveProblem::NoSpace, saveSettings);
    };
    SaveHealth::Tell("models", SaveProblem::NoSpace);
    SaveHealth::Tell("settings", SaveProblem::NoSpace, saveSettings);
    SaveHealth::Tell("models", SaveProblem::NoSpace);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace));

    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 1) << "the settings tried again as the models saved";
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace)) << "the settings still fail";

    diskIsBack = true;
    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 2);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace, SaveProblem::None));
    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 2);
    SaveHealth::Tell("models", SaveProblem::NoPermission);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace, SaveProblem::None, SaveProblem::NoPermission));
}

}  // namespace
}  // namespace Engine
