/*
 * Checks how failed saves become notices to the player. SaveProblemOf sorts an exception by its
 * system error, and whoever saves reports under a name through SaveHealth::Tell, which raises
 * Changed only when the state of all of them together changes. A report may bring an action that
 * saves again; it runs when another save works or when a delay has passed in the headless engine,
 * and calls Tell in its turn.
 */
#include <gmock/gmock.h>

#include <cerrno>

#include "core/io/Files.h"
#include "engine/platform/SaveHealth.h"
#include "engine/scene/Time.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::SizeIs;

TEST(SaveProblem, IsWhatTheFailureMeansToThePlayer) {
    const std::pair<int, SaveProblem> cases[] = {
        {ENOSPC, SaveProblem::NoSpace},      {EDQUOT, SaveProblem::NoSpace},     {EFBIG, SaveProblem::NoSpace},
        {EACCES, SaveProblem::NoPermission}, {EPERM, SaveProblem::NoPermission}, {EROFS, SaveProblem::NoPermission},
        {ETIMEDOUT, SaveProblem::NoAnswer},  {EIO, SaveProblem::Other},          {ENOENT, SaveProblem::Other},
    };
    for (const auto& [number, expected] : cases) {
        const std::error_code reason(number, std::system_category());
        // The engine's own exception and the standard library's must give the same answer for the
        // same error number.
        EXPECT_EQ(SaveProblemOf(FileSystemException("cannot write", reason)), expected) << reason.message();
        EXPECT_EQ(SaveProblemOf(std::filesystem::filesystem_error("cannot write", reason)), expected)
            << reason.message();
    }
    // Carries no error number, so nothing more exact can be said.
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
    // The action hands itself to Tell again, so it is declared first and then captures itself by
    // reference.
    saveSettings = [&] {
        ++savedAgain;
        SaveHealth::Tell("settings", diskIsBack ? SaveProblem::None : SaveProblem::NoSpace, saveSettings);
    };
    SaveHealth::Tell("models", SaveProblem::NoSpace);
    SaveHealth::Tell("settings", SaveProblem::NoSpace, saveSettings);
    SaveHealth::Tell("models", SaveProblem::NoSpace);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace));

    // A save that works is a sign that the disk may be back, so the settings are tried at once.
    // They fail again, and the problem already told is not repeated.
    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 1) << "the settings tried again as the models saved";
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace)) << "the settings still fail";

    diskIsBack = true;
    // The models were fine already, yet the report still sets off the settings' retry. That one
    // works, nothing fails any more, and the notice ends.
    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 2);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace, SaveProblem::None));
    // Nothing is failing now, so there is no action left to run.
    SaveHealth::Tell("models", SaveProblem::None);
    EXPECT_EQ(savedAgain, 2);
    SaveHealth::Tell("models", SaveProblem::NoPermission);
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace, SaveProblem::None, SaveProblem::NoPermission));
}

/// Nothing tells the game that the disk is back: what fails saves again by itself, less often the longer it fails, up
/// to a ceiling, and no longer once it works; a later failure starts over from the first delay.
TEST_F(SaveHealthTest, WhatFailsSavesAgainByItselfLessOftenTheLongerItFails) {
    const double start = Time::PreciseUnscaledNow();
    bool diskIsBack = false;
    std::vector<double> tries;
    Action<> saveModels;
    saveModels = [&] {
        tries.push_back(Time::PreciseUnscaledNow() - start);
        SaveHealth::Tell("models", diskIsBack ? SaveProblem::None : SaveProblem::NoSpace, saveModels);
    };
    SaveHealth::Tell("models", SaveProblem::NoSpace, saveModels);
    Headless.RunFor(47);
    const auto near = [](double seconds) { return DoubleNear(seconds, 0.25); };
    // The waits double from 2 seconds and stop growing at 16: 2, 2 + 4 = 6, 6 + 8 = 14, 14 + 16 =
    // 30, 30 + 16 = 46.
    EXPECT_THAT(tries, ElementsAre(near(2), near(6), near(14), near(30), near(46)));

    diskIsBack = true;
    // The sixth try is due at about 62 seconds, and running on from 47 by the longest wait just
    // passes it.
    Headless.RunFor(SaveHealth::c_longestRetry);
    EXPECT_THAT(tries, SizeIs(6));
    EXPECT_THAT(Told, ElementsAre(SaveProblem::NoSpace, SaveProblem::None)) << "told without a word from the game";
    Headless.RunFor(60);
    EXPECT_THAT(tries, SizeIs(6)) << "a save that works is not tried again";

    diskIsBack = false;
    tries.clear();
    const double failedAgain = Time::PreciseUnscaledNow() - start;
    SaveHealth::Tell("models", SaveProblem::NoSpace, saveModels);
    // Long enough for the first delay only: had the wait stayed at its ceiling, no try would show
    // up here.
    Headless.RunFor(SaveHealth::c_firstRetry + 0.1);
    EXPECT_THAT(tries, ElementsAre(near(failedAgain + SaveHealth::c_firstRetry)));
}

}  // namespace
}  // namespace Engine
