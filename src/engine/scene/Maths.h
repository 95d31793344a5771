#pragma once

// The world is left-handed: x right, y up, z forward. Angles are in degrees.
#include <glm/common.hpp>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cstdint>
#include <optional>

#include "core/types/TextForm.h"

namespace Engine {

// Vectors start as zero, rotations and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
}  // namespace Axis

/// A colour as it is authored (sRGB), each channel from 0 to 1, alpha not premultiplied.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static const Color White, Black, Clear, Grey, Red, Green, Blue, Yellow;

    /// From 0xRRGGBB.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    Vec4 ToVec4() const { return {R, G, B, A}; }

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    constexpr Color operator-(Color o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    constexpr Color operator*(float k) const { return {R * k, G * k, B * k, A * k}; }
};
inline constexpr Color Color::White{1, 1, 1, 1}, Color::Black{0, 0, 0, 1}, Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1}, Color::Red{1, 0, 0, 1}, Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1}, Color::Yellow{1, 1, 0, 1};

/// A rectangle from its bottom left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    /// The left and bottom edges are inside, the right and top edges are not.
    bool Contains(Vec2 point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vec3 Min, Max;

    static Bounds FromCenter(Vec3 center, Vec3 size) { return {center - size / 2.f, center + size / 2.f}; }
    Vec3 Center() const { return (Min + Max) / 2.f; }
    Vec3 Size() const { return Max - Min; }
    Vec3 Extents() const { return Size() / 2.f; }
    void Encapsulate(Vec3 point) { Min = glm::min(Min, point), Max = glm::max(Max, point); }
    /// The smallest box around this one after the transformation.
    Bounds Transformed(const Mat4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

/// Distances along a ray are in lengths of its direction.
struct Ray {
    Vec3 Origin;
    Vec3 Direction{0, 0, 1};

    Vec3 At(float distance) const { return Origin + Direction * distance; }
    std::optional<float> HitPlane(Vec3 point, Vec3 normal) const;
    /// Where the ray enters the sphere; a ray that starts inside does not hit it.
    std::optional<float> HitSphere(Vec3 center, float radius) const;
    /// The same for the capsule around the segment from a to b.
    std::optional<float> HitCapsule(Vec3 a, Vec3 b, float radius) const;
};

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}

// Blends clamp t to 0..1 unless they say otherwise.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Vec4 Lerp(Vec4 from, Vec4 to, float t);
Color Lerp(Color from, Color to, float t);
/// Normalised, the short way round.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
/// Where the value lies between the two, from 0 to 1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
/// Wraps into 0..length.
float Repeat(float value, float length);
/// Runs from 0 to length and back again.
float PingPong(float value, float length);

/// Equal but for rounding.
bool Approximately(float a, float b);
bool Approximately(Vec3 a, Vec3 b);
bool Approximately(Quat a, Quat b);

/// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec3 Project(Vec3 vector, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
float Angle(Vec3 a, Vec3 b);

/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
/// The inverse of Euler, each angle in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose z axis is `forward`; the identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat Inverse(Quat rotation);
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0);
}

}  // namespace Engine

// Numbers are separated by spaces or commas.

/// One number stands for every axis.
DECLARE_TEXT_FORM(Engine::Vec2);
DECLARE_TEXT_FORM(Engine::Vec3);
DECLARE_TEXT_FORM(Engine::Vec4);
/// Three Euler angles, or "x y z w".
DECLARE_TEXT_FORM(Engine::Quat);
/// "#RRGGBB", "#RRGGBBAA", "white", "black" or "clear", each perhaps followed by "/opacity"; or three or four numbers.
DECLARE_TEXT_FORM(Engine::Color);
/// "x y width height"
DECLARE_TEXT_FORM(Engine::Rect);
/// The lowest corner, then the highest.
DECLARE_TEXT_FORM(Engine::Bounds);
