/*
 * Holds the random numbers to fixed sequences, so that a seed always gives the same draws, and
 * checks that a call counts as one draw or, when it fails, as none. A sort that keeps equal
 * entries in order is tested along with it.
 */
#include <gmock/gmock.h>

#include "model/ModelExtensions.h"
#include "model/RandomModel.h"

namespace Velmora::Model {
namespace {

TEST(RandomModel, DrawsTheKnownSequences) {
    const struct {
        RandomModel Random;
        List<int32_t> Draws;
    } cases[] = {
        {RandomModel(1), {74, 98, 5}},
        {RandomModel(2147483647), {96}},
        {RandomModel::FromTime(1'700'000'000'000), {91, 3, 13}},
    };
    for (auto [random, draws] : cases) {
        for (const int32_t expected : draws) EXPECT_EQ(random.Next(100), expected) << "seed " << random.InitialSeed;
        EXPECT_EQ(random.CallCount, draws.Count());
    }
    // The seed is the low 32 bits of the time, read as signed: 1,700,000,000,000 less 395 * 2^32
    // is 3,487,918,080, which wraps to -807,049,216.
    EXPECT_EQ(RandomModel::FromTime(1'700'000'000'000).InitialSeed, -807'049'216);
}

TEST(RandomModel, EveryCallIsOneDraw) {
    RandomModel random(1);
    // Only one value is possible, yet a draw is used up. The next call therefore gets the second
    // number of seed 1, 98, and -10 + 98 is 88.
    EXPECT_EQ(random.GetRandomInRange(5, 5), 5);
    EXPECT_EQ(random.GetRandomInRange(-10, 89), 88);

    List<int> items{10, 11, 12, 13};
    // The flag takes the drawn element out of the list.
    EXPECT_EQ(random.GetRandomElement(items, true), 11);
    EXPECT_THAT(items, testing::ElementsAre(10, 12, 13));
    EXPECT_EQ(random.CallCount, 3);
}

TEST(RandomModel, DrawingFromNothingIsAnErrorAndNoDraw) {
    RandomModel random(1);
    EXPECT_THROW(random.Next(0), ArgumentException);
    EXPECT_THROW(random.GetRandomInRange(3, 1), ArgumentException);
    // More values than an int32 counts: the count wraps to none or below.
    EXPECT_THROW(random.GetRandomInRange(INT32_MIN, INT32_MAX), ArgumentException);
    // These are 4,000,000,001 values, which wrap to -294,967,295.
    EXPECT_THROW(random.GetRandomInRange(-2'000'000'000, 2'000'000'000), ArgumentException);
    EXPECT_THROW(random.GetRandomElement(List<int>()), ArgumentException);
    // Still the seed, so none of the refused calls moved the sequence on.
    EXPECT_EQ(random.State, 1);
}

TEST(StableSort, KeepsEqualsInOrderAndComparesEveryPair) {
    List<std::string> words{"b1", "a2", "b3", "a4"};
    int comparisons = 0;
    ModelExtensions::StableSort(words, [&](const std::string& a, const std::string& b) {
        ++comparisons;
        return a[0] - b[0];
    });
    EXPECT_THAT(words, testing::ElementsAre("a2", "a4", "b1", "b3"));
    // Four words make 4 * 3 / 2 = 6 pairs.
    EXPECT_EQ(comparisons, 6);
}

}  // namespace
}  // namespace Velmora::Model
