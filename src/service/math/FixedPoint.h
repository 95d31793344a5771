/*
 * Defines a number stored as a signed 64-bit count of 1/65536ths, with its arithmetic, rounding
 * and constants. Sums, differences and shifts go through unsigned bits, where overflow wraps by
 * definition, and come back as signed counts. Products and quotients are rescaled with signed
 * division, which truncates toward zero. Real numbers enter through one range check that throws,
 * while whole numbers are shifted in without a check. Nearly everything is constexpr; the
 * functions that go through the maths library are not.
 */
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Core.h"

namespace Lumo::Sdk {

/// The number of the rules: a 64-bit count of 1/65536ths, bit-identical on every machine.
/// Results truncate toward zero and wrap silently (a product does so from 2^31); what has no result throws.
struct FixedPoint {
    static constexpr int32_t Scale = 65536;
    // Only declared here, because the type is still incomplete; the constexpr definitions follow
    // the struct.
    static const FixedPoint PI, PI2, Deg2Rad, Rad2Deg, MaxValue, MinValue;

    // The raw count: 1.5 is held as 98304.
    int64_t Value = 0;

    constexpr FixedPoint() = default;
    // Whole numbers from -2^47 to 2^47 - 1 fit; beyond that the upper bits are lost without an
    // error.
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    constexpr FixedPoint(Integer whole) : Value(static_cast<int64_t>(whole) << 16) {}
    template <std::floating_point Real>
    constexpr FixedPoint(Real number) : Value(Truncate(static_cast<double>(number) * Scale)) {}
    /// Reads a plain decimal such as "1,000.5" or "2.5-". Anything else, an exponent included, gives 0.
    explicit FixedPoint(std::string_view text);

    // Takes the count as it is, with no scaling: 65536 gives 1, whereas the constructor would give
    // 65536.
    static constexpr FixedPoint CreateWithInternalValue(int64_t raw) {
        FixedPoint number;
        number.Value = raw;
        return number;
    }

    // Division, not a shift, so that negatives truncate toward zero: -1.5 gives -1, where a shift
    // would give -2.
    constexpr int64_t ToInt64() const { return Value / Scale; }
    // Keeps the low 32 bits of the whole part, so larger numbers wrap.
    constexpr int32_t ToInt32() const { return static_cast<int32_t>(ToInt64()); }
    // A double holds 53 significant bits, so from 2^37 on the lowest fraction bits may be rounded
    // away.
    constexpr double ToDouble() const { return static_cast<double>(Value) / Scale; }
    constexpr float ToFloat() const { return static_cast<float>(ToDouble()); }
    constexpr explicit operator int64_t() const { return ToInt64(); }
    constexpr explicit operator int32_t() const { return ToInt32(); }
    constexpr explicit operator double() const { return ToDouble(); }
    constexpr explicit operator float() const { return ToFloat(); }
    /// Three decimals.
    std::string ToString() const;
    constexpr int32_t GetHashCode() const { return static_cast<int32_t>(Value ^ (Value >> 32)); }
    // Compares instead of subtracting, since a difference could overflow and turn the sign.
    constexpr int CompareTo(FixedPoint other) const { return (Value > other.Value) - (Value < other.Value); }

    friend constexpr auto operator<=>(FixedPoint, FixedPoint) = default;
    friend constexpr FixedPoint operator+(FixedPoint a, FixedPoint b) { return FromBits(a.Bits() + b.Bits()); }
    friend constexpr FixedPoint operator-(FixedPoint a, FixedPoint b) { return FromBits(a.Bits() - b.Bits()); }
    friend constexpr FixedPoint operator-(FixedPoint a) { return FromBits(0 - a.Bits()); }
    friend constexpr FixedPoint operator*(FixedPoint a, FixedPoint b) {
        // The raw product carries the scale twice, so one is divided out: 1.5 * 2.5 is 98304 *
        // 163840 / 65536 = 245760, which is 3.75.
        return CreateWithInternalValue(static_cast<int64_t>(a.Bits() * b.Bits()) / Scale);
    }
    friend constexpr FixedPoint operator/(FixedPoint a, FixedPoint b) {
        if (b.Value == 0) ThrowDivideByZero();
        // Shifting first keeps 16 fraction bits in the quotient: 1 / 3 is 2^32 / 196608 = 21845.
        // The shifted dividend fits only from -2^31 up to, but not including, 2^31.
        const FixedPoint dividend = FromBits(a.Bits() << 16);
        // The processor traps on the lowest number divided by -1; negation wraps instead.
        return b.Value == -1 ? -dividend : CreateWithInternalValue(dividend.Value / b.Value);
    }
    friend constexpr FixedPoint operator%(FixedPoint a, FixedPoint b) {
        if (b.Value == 0) ThrowDivideByZero();
        // The remainder has the sign of `a`: -5.5 % 2 is -1.5. A raw divisor of -1 is answered
        // directly, because the lowest number would trap here too.
        return CreateWithInternalValue(b.Value == -1 ? 0 : a.Value % b.Value);
    }
    constexpr FixedPoint& operator+=(FixedPoint other) { return *this = *this + other; }
    constexpr FixedPoint& operator-=(FixedPoint other) { return *this = *this - other; }
    constexpr FixedPoint& operator*=(FixedPoint other) { return *this = *this * other; }
    constexpr FixedPoint& operator/=(FixedPoint other) { return *this = *this / other; }

    // MinValue has no positive counterpart and stays MinValue.
    static constexpr FixedPoint Abs(FixedPoint x) { return x.Value < 0 ? -x : x; }
    static constexpr FixedPoint Min(FixedPoint a, FixedPoint b) { return a.Value < b.Value ? a : b; }
    static constexpr FixedPoint Max(FixedPoint a, FixedPoint b) { return a.Value > b.Value ? a : b; }
    /// `max` wins when the bounds cross.
    static constexpr FixedPoint Clamp(FixedPoint x, FixedPoint min, FixedPoint max) { return Min(Max(x, min), max); }
    // Clearing the fraction bits rounds down in two's complement, also below zero: -1.5 gives -2.
    static constexpr FixedPoint Floor(FixedPoint x) { return FromBits(x.Bits() & ~FractionMask); }
    // Adding just under one leaves whole numbers alone: 1 becomes raw 131071 and floors back to 1,
    // while 1.25 gives 2.
    static constexpr FixedPoint Ceiling(FixedPoint x) { return Floor(FromBits(x.Bits() + FractionMask)); }
    /// Halves go up, also below zero.
    static constexpr FixedPoint Round(FixedPoint x) { return Floor(FromBits(x.Bits() + Scale / 2)); }
    static FixedPoint Sqrt(FixedPoint x);
    static FixedPoint Sin(FixedPoint radians);
    static FixedPoint Cos(FixedPoint radians);
    static FixedPoint Asin(FixedPoint x);
    static FixedPoint Acos(FixedPoint x);

    static void Describe(TypeBuilder<FixedPoint>& type);

private:
    // Unsigned 64-bit, so that its complement also keeps the upper half of the count.
    static constexpr uint64_t FractionMask = Scale - 1;

    constexpr uint64_t Bits() const { return static_cast<uint64_t>(Value); }
    static constexpr FixedPoint FromBits(uint64_t bits) { return CreateWithInternalValue(static_cast<int64_t>(bits)); }
    static constexpr int64_t Truncate(double raw) {
        // Written as a negation so that NaN fails too. The upper bound is exclusive because 2^63
        // does not fit, and casting it would be undefined.
        if (!(raw >= -0x1p63 && raw < 0x1p63)) ThrowOutOfRange();
        return static_cast<int64_t>(raw);
    }
    // Neither is constexpr, so a constant expression that reaches one does not compile.
    [[noreturn]] static void ThrowDivideByZero();
    [[noreturn]] static void ThrowOutOfRange();
};

inline constexpr FixedPoint FixedPoint::PI = CreateWithInternalValue(205'887);
inline constexpr FixedPoint FixedPoint::PI2 = CreateWithInternalValue(411'774);
// Truncated from about 1143.8, so the error grows with the angle: 180 degrees give raw 205740,
// against 205887 for PI.
inline constexpr FixedPoint FixedPoint::Deg2Rad = CreateWithInternalValue(1'143);
inline constexpr FixedPoint FixedPoint::Rad2Deg = CreateWithInternalValue(3'754'936);
/// The largest whole number, not the largest raw value.
inline constexpr FixedPoint FixedPoint::MaxValue = CreateWithInternalValue(0x7FFF'FFFF'FFFF'0000);
inline constexpr FixedPoint FixedPoint::MinValue = CreateWithInternalValue(INT64_MIN);

namespace Utils {

/// Unlike FixedPoint::Clamp, gives `min` for a value below it even when the bounds cross.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    // With value 1, min 5 and max 3 this gives 5, while FixedPoint::Clamp gives 3.
    if (value < min) return min;
    return value <= max ? value : max;
}

}  // namespace Utils

}  // namespace Lumo::Sdk
