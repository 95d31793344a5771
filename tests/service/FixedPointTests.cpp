/*
 * Pins the arithmetic of FixedPoint and the vectors built on it to exact raw values. A number is a
 * 64-bit integer with 16 fractional bits, so 1 is stored as 65,536. The cases fix where results
 * truncate, wrap or throw, since a difference in the last bit counts as a failure. Point, which
 * holds doubles, is compared exactly as well.
 */
#include "service/math/FixedPoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Errors.h"
#include "service/math/FixedVec.h"
#include "service/math/Point.h"

namespace Lumo::Sdk {
namespace {

using F = FixedPoint;
// Builds a number from its stored integer, for values too fine to write as decimals: Raw(1) is
// 1/65,536.
constexpr auto Raw = &F::CreateWithInternalValue;

TEST(FixedPoint, ResultsAreExactToTheLastBit) {
    // Expected values are raw. Raw(-3) * 0.5 is -1.5 steps and truncates to -1. 65,536 * 32,768
    // multiplies 2^32 by 2^31 in raw form, and 2^63 wraps before the scale is divided out. A
    // dividend is shifted up by 16 bits first, so 2^32, raw 2^48, loses its one set bit and gives
    // 0.
    const struct {
        const char* What;
        F Result;
        int64_t Expected;
    } cases[] = {
        {"product", F(1.5) * 2, 196'608},
        {"product truncates toward zero", Raw(-3) * 0.5, -1},
        {"smallest negative product", Raw(-1) * 0.5, 0},
        {"product wraps at 2^31", F(65'536) * 32'768, INT64_MIN / 65'536},
        {"quotient", F(1) / 3, 21'845},
        {"negative quotient", F(-1) / 3, -21'845},
        {"dividend loses its top bits", F(int64_t{1} << 32) / 2, 0},
        {"lowest dividend by -1 does not trap", F(INT32_MIN) / Raw(-1), INT64_MIN},
        {"remainder keeps the sign", F(-7) % 2, -65'536},
        {"lowest remainder by -1 does not trap", F::MinValue % Raw(-1), 0},
        {"sum wraps", F::MaxValue + 1, INT64_MIN},
        {"negation wraps", -F::MinValue, INT64_MIN},
        {"double", 0.1, 6'553},
        {"float", 1.7f, 111'411},
        {"round half up", F::Round(2.5), 3 << 16},
        {"round negative half up", F::Round(-2.5), -(2 << 16)},
        {"floor", F::Floor(-0.5), -65'536},
        {"ceiling", F::Ceiling(-0.5), 0},
        {"ceiling of a whole", F::Ceiling(2), 2 << 16},
        {"crossed bounds give max", F::Clamp(5, 10, 3), 3 << 16},
        {"crossed bounds give min", Utils::Clamp(F(5), 10, 3), 10 << 16},
        {"root", F::Sqrt(2), 92'681},
        {"sine of pi", F::Sin(F::PI), 0},
        {"sine of a full turn", F::Sin(F::PI2), 0},
        {"negative sine", F::Sin(Raw(-102'943)), -65'535},
        {"cosine of zero", F::Cos(0), 65'535},
        {"arc sine", F::Asin(1), 102'943},
        {"arc cosine", F::Acos(-1), 205'887},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Result.Value, c.Expected) << c.What;
}

TEST(FixedPoint, ConvertsOutTowardZero) {
    EXPECT_EQ(F(-1.5).ToInt32(), -1);
    // 196,607 is one step below 3, and the fraction is cut off.
    EXPECT_EQ(Raw(196'607).ToInt32(), 2);
    EXPECT_EQ(F::MaxValue.ToInt64(), 140'737'488'355'327);
    // The whole part is 2^47 - 1, whose low 32 bits are all ones, which reads as -1.
    EXPECT_EQ(F::MaxValue.ToInt32(), -1);
    EXPECT_EQ(F(1.5).ToString(), "1.500");
}

TEST(FixedPoint, ReadsPlainDecimalsOnly) {
    // Commas may group digits before the point, but not lead or follow it. A sign may stand on
    // either side, not on both. Text that breaks these rules, or a number too large, gives 0 and
    // does not throw.
    const std::pair<const char*, int64_t> cases[] = {
        {"1,000.5", 65'568'768},
        {" -2.5 ", -163'840},
        {"2.5-", -163'840},
        {"+.5", 32'768},
        {"3.", 196'608},
        {"1e3", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"-1-", 0},
        {",1", 0},
        {"1.0,0", 0},
        {"1.2.3", 0},
        {"999999999999999999999", 0},
    };
    for (const auto& [text, raw] : cases) EXPECT_EQ(F(text).Value, raw) << text;
}

TEST(FixedPoint, ThrowsWhereThereIsNoResult) {
    EXPECT_THROW(F(1) / 0, Exception);
    EXPECT_THROW(F(1) % 0, Exception);
    EXPECT_THROW(F::Sqrt(-1), Exception);
    EXPECT_THROW(F::Acos(2), Exception);
    EXPECT_THROW(F{1e300}, Exception);
    EXPECT_THROW(F{std::nan("")}, Exception);
}

TEST(FixedVec, PlaneGeometry) {
    using V = FixedVec2;
    EXPECT_EQ(V::Distance({1, 1}, {4, 5}).Value, 5 << 16);
    // 0.6 is 39,321.6 steps and 0.8 is 52,428.8; both are truncated.
    EXPECT_EQ(V::Normalize({3, 4}), (V{Raw(39'321), Raw(52'428)}));
    // A vector without length stays zero, where dividing by its length would throw.
    EXPECT_EQ(V::Normalize({}), V{});
    EXPECT_EQ(V::Cross({1, 0}), (V{0, -1}));
    // The factor is not limited to 1: 1 + (2 - 1) * 2 = 3 and 1 + (3 - 1) * 2 = 5.
    EXPECT_EQ(V::Lerp({1, 1}, {2, 3}, 2), (V{3, 5}));
    EXPECT_EQ(V::Angle({1, 0}, {0, 2}).Value, 102'943);
    // Rounding can push the cosine past 1, where Acos throws, so Angle has to limit it first.
    EXPECT_EQ(V::Angle({1, 1}, {1, 1}).Value, 0) << "the cosine comes out a step above 1";
    EXPECT_EQ(V::Angle({1, 1}, {}).Value, 0);
    EXPECT_EQ((V{1.5, -2}).ToString(), "[X:1.500 Y:-2.000]");
}

TEST(FixedVec, SpaceGeometry) {
    using V = FixedVec3;
    EXPECT_EQ(V::Cross({1, 2, 3}, {4, 5, 6}), (V{-3, 6, -3}));
    EXPECT_EQ(V::DistanceSquared({1, 1, 1}, {2, 3, 4}).ToInt32(), 14);
    // A length equal to the limit leaves the vector untouched, without the rounding that scaling
    // would bring.
    EXPECT_EQ(V::ClampMagnitude({3, 4, 0}, 5), (V{3, 4, 0}));
    EXPECT_EQ(V::ClampMagnitude({3, 4, 0}, 1), (V{Raw(39'321), Raw(52'428), 0}));
    EXPECT_EQ(V::Normalize({}), V::Zero);
    EXPECT_EQ(V::Angle({}, {1, 0, 0}).Value, 0);
}

TEST(Point, HoldsLongitudeThenLatitudeAndComparesThemExactly) {
    EXPECT_EQ(Point().coordinates, (std::array{0.0, 0.0}));
    EXPECT_EQ(Point(13.4, 52.5).coordinates, (std::array{13.4, 52.5}));
    EXPECT_EQ(Point(13.4, 52.5), Point(13.4, 52.5));
    EXPECT_NE(Point(13.4, 52.5), Point(52.5, 13.4));
    // Even the smallest difference counts; there is no tolerance.
    EXPECT_NE(Point(), Point(0, 1e-300));
    EXPECT_EQ(Point::type, "Point");
}

}  // namespace
}  // namespace Lumo::Sdk
