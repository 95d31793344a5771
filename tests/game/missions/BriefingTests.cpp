/*
 * Checks the share of a strength bar that a team's power fills, from a table of powers and bonus
 * marks.
 */
#include <gtest/gtest.h>

#include "game/missions/team/Briefings.h"

namespace Testing {
namespace {

TEST(StrengthBar, FillsToTheLowBonusMarkThenToTheHighBonus) {
    struct Case {
        float power, low, high, share;
    };
    // Between the marks the last quarter fills evenly: 1000 is halfway from 800 to 1200, so 0.75 +
    // 0.25 / 2 = 0.875.
    const Case cases[] = {
        {0, 800, 1200, 0},         {400, 800, 1200, 0.375f}, {800, 800, 1200, 0.75f},
        {1000, 800, 1200, 0.875f}, {1200, 800, 1200, 1},     {5000, 800, 1200, 1},
        {800, 800, 800, 0.75f},    {801, 800, 800, 1},       {0, 0, 0, 0.75f},
    };
    for (const auto& [power, low, high, share] : cases)
        EXPECT_FLOAT_EQ(Velmora::StrengthShare(power, low, high), share) << power << " of " << low << ", " << high;
}

}  // namespace
}  // namespace Testing
