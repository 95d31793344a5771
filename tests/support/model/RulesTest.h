#pragma once

#include <gmock/gmock.h>

#include "support/core/Failure.h"
#include "support/model/TestPlayer.h"

namespace Testing {

/// The base of every test of the rules: a `TestPlayer`, whose commands must log no error.
class RulesTest : public ::testing::Test, public TestPlayer {
public:
    using TestPlayer::Run;

    static constexpr int64_t Second = 1'000;
    static constexpr int64_t Minute = 60 * Second;
    static constexpr int64_t Hour = 60 * Minute;
    static constexpr int64_t Day = 24 * Hour;

protected:
    void TearDown() override { EXPECT_THAT(Services.Errors, ::testing::IsEmpty()); }
};

}  // namespace Testing
