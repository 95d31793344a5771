/*
 * Defines plane and space vectors whose components are fixed-point numbers, so they inherit its
 * truncation, wrapping and exceptions. Dot is the base of the type: squared lengths come from it,
 * lengths are the root of those, and distances are the length of a difference. Operations that
 * need only component arithmetic are constexpr; those that take a root are not. The two types
 * offer similar but not identical sets of operations.
 */
#pragma once

#include "service/math/FixedPoint.h"

namespace Lumo::Sdk {

/// A deterministic plane vector. Every component product is truncated on its own.
struct FixedVec2 {
    FixedPoint X, Y;

    // A component's square must stay below 2^31, so components up to 46340 fit. 46341 wraps to a
    // negative square, for which Magnitude may throw.
    constexpr FixedPoint SqrMagnitude() const { return Dot(*this, *this); }
    // (3, 4) gives the root of 9 + 16, which is 5.
    FixedPoint Magnitude() const { return FixedPoint::Sqrt(SqrMagnitude()); }
    int32_t GetHashCode() const;
    std::string ToString() const;

    friend constexpr bool operator==(FixedVec2, FixedVec2) = default;
    friend constexpr FixedVec2 operator+(FixedVec2 a, FixedVec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FixedVec2 operator-(FixedVec2 a, FixedVec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FixedVec2 operator-(FixedVec2 v) { return {-v.X, -v.Y}; }
    // The dot product, not a product by components.
    friend constexpr FixedPoint operator*(FixedVec2 a, FixedVec2 b) { return Dot(a, b); }
    friend constexpr FixedVec2 operator*(FixedVec2 v, FixedPoint s) { return {v.X * s, v.Y * s}; }
    friend constexpr FixedVec2 operator*(FixedPoint s, FixedVec2 v) { return v * s; }
    // Throws when `s` is 0, as the division of the components does.
    friend constexpr FixedVec2 operator/(FixedVec2 v, FixedPoint s) { return {v.X / s, v.Y / s}; }

    static constexpr FixedVec2 Abs(FixedVec2 v) { return {FixedPoint::Abs(v.X), FixedPoint::Abs(v.Y)}; }
    static constexpr FixedPoint Dot(FixedVec2 a, FixedVec2 b) { return a.X * b.X + a.Y * b.Y; }
    /// A quarter turn clockwise.
    static constexpr FixedVec2 Cross(FixedVec2 v) { return {v.Y, -v.X}; }
    // Positive when `b` lies counterclockwise from `a` with Y pointing up: (1, 0) and (0, 1) give
    // 1. Parallel vectors give 0.
    static constexpr FixedPoint Cross(FixedVec2 a, FixedVec2 b) { return a.X * b.Y - a.Y * b.X; }
    /// `t` is not clamped.
    static constexpr FixedVec2 Lerp(FixedVec2 a, FixedVec2 b, FixedPoint t) { return a * (1 - t) + b * t; }
    static FixedPoint Distance(FixedVec2 a, FixedVec2 b) { return (b - a).Magnitude(); }
    // A vector with no length gives the zero vector instead of throwing.
    static FixedVec2 Normalize(FixedVec2 v);
    /// In radians; 0 when either vector has no length.
    static FixedPoint Angle(FixedVec2 a, FixedVec2 b);

    static void Describe(TypeBuilder<FixedVec2>& type);
};

/// A deterministic space vector. Every component product is truncated on its own.
struct FixedVec3 {
    static const FixedVec3 Zero;

    FixedPoint X, Y, Z;

    constexpr FixedPoint SqrMagnitude() const { return Dot(*this, *this); }
    FixedPoint Magnitude() const { return FixedPoint::Sqrt(SqrMagnitude()); }
    int32_t GetHashCode() const;

    friend constexpr bool operator==(FixedVec3, FixedVec3) = default;
    friend constexpr FixedVec3 operator+(FixedVec3 a, FixedVec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr FixedVec3 operator-(FixedVec3 a, FixedVec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr FixedPoint operator*(FixedVec3 a, FixedVec3 b) { return Dot(a, b); }
    friend constexpr FixedVec3 operator*(FixedVec3 v, FixedPoint s) { return {v.X * s, v.Y * s, v.Z * s}; }
    friend constexpr FixedVec3 operator/(FixedVec3 v, FixedPoint s) { return {v.X / s, v.Y / s, v.Z / s}; }

    // Does the work of the unary minus, which this type does not define.
    static constexpr FixedVec3 Negative(FixedVec3 v) { return {-v.X, -v.Y, -v.Z}; }
    static constexpr FixedVec3 Abs(FixedVec3 v) {
        return {FixedPoint::Abs(v.X), FixedPoint::Abs(v.Y), FixedPoint::Abs(v.Z)};
    }
    static constexpr FixedPoint Dot(FixedVec3 a, FixedVec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    // Follows the right-hand rule: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping the arguments
    // turns the signs.
    static constexpr FixedVec3 Cross(FixedVec3 a, FixedVec3 b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static FixedPoint Distance(FixedVec3 a, FixedVec3 b) { return (b - a).Magnitude(); }
    // Spares the root, so compare it with a squared limit. Each component of the difference is
    // bound by the same range as in SqrMagnitude.
    static constexpr FixedPoint DistanceSquared(FixedVec3 a, FixedVec3 b) { return (b - a).SqrMagnitude(); }
    static FixedVec3 Normalize(FixedVec3 v);
    /// In radians; 0 when either vector has no length.
    static FixedPoint Angle(FixedVec3 a, FixedVec3 b);
    // Scales a longer vector down to about `max`, keeping its direction. A negative `max` reverses
    // the vector, since every length exceeds it.
    static FixedVec3 ClampMagnitude(FixedVec3 v, FixedPoint max);

    static void Describe(TypeBuilder<FixedVec3>& type);
};

// Defined after the struct, which is incomplete inside its own body.
inline constexpr FixedVec3 FixedVec3::Zero{};

}  // namespace Lumo::Sdk
