/*
 * Holds the parts of the number type that need text, the C maths library or exceptions. Text goes
 * through a double, and so do roots and angles, whose results come back through the truncating
 * constructor. A result with no fixed-point form, such as NaN, therefore throws there.
 */
#include "service/math/FixedPoint.h"

#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Lumo::Sdk {
namespace {

/// Digits with at most one point; commas may group the digits before the point.
double ParseUnsigned(std::string_view text) {
    std::string digits;
    bool inFraction = false;
    for (const char c : text) {
        // A comma before the first digit or after the point reaches the digit test below and gives
        // 0. The group sizes are not checked, so "1,0,0" reads as 100.
        if (c == ',' && !inFraction && !digits.empty()) continue;
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c < '0' || c > '9') {
            return 0;
        }
        digits += c;
    }
    double number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

double ParseDecimal(std::string_view text) {
    if (text.starts_with('-')) return -ParseUnsigned(text.substr(1));
    if (text.starts_with('+')) return ParseUnsigned(text.substr(1));
    if (!text.ends_with('-') && !text.ends_with('+')) return ParseUnsigned(text);
    const double magnitude = ParseUnsigned(Strings::Trim(text.substr(0, text.size() - 1)));
    return text.back() == '-' ? -magnitude : magnitude;
}

}  // namespace

FixedPoint::FixedPoint(std::string_view text) {
    const double number = ParseDecimal(Strings::Trim(text));
    // Text beyond the range leaves 0 instead of reaching the throwing conversion. The upper bound
    // is 2^47, not MaxValue, so that fractions above the largest whole number still pass.
    if (number >= MinValue.ToDouble() && number < -MinValue.ToDouble()) *this = number;
}

std::string FixedPoint::ToString() const {
    return Format("{0:0.000}", ToDouble());
}

FixedPoint FixedPoint::Sqrt(FixedPoint x) {
    return std::sqrt(x.ToDouble());
}

FixedPoint FixedPoint::Sin(FixedPoint radians) {
    return std::sin((radians % PI2).ToDouble());
}

FixedPoint FixedPoint::Cos(FixedPoint radians) {
    // PI / 2 truncates to raw 102943, so Cos(0) comes out as raw 65535, one step below 1.
    return Sin(radians + PI / 2);
}

FixedPoint FixedPoint::Asin(FixedPoint x) {
    return std::asin(x.ToDouble());
}

FixedPoint FixedPoint::Acos(FixedPoint x) {
    return std::acos(x.ToDouble());
}

void FixedPoint::ThrowDivideByZero() {
    throw DivideByZeroException("Attempted to divide by zero.");
}

void FixedPoint::ThrowOutOfRange() {
    throw OverflowException("The number has no fixed-point form.");
}

DESCRIBE(FixedPoint) {
    type.FIELDS(Value);
}

}  // namespace Lumo::Sdk
