/*
 * Ray and box geometry, blends, stepping and rotations, with no shared state. Angles become
 * radians only around the trigonometric calls. Normalized turns a vector too short for a direction
 * into zero, and Project, HitCapsule, AngleAxis and LookRotation build on that to handle
 * degenerate input.
 */
#include "engine/scene/Maths.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

constexpr float c_negligible = 1e-5f;

std::optional<float> Nearer(std::optional<float> a, std::optional<float> b) {
    return a && (!b || *a <= *b) ? a : b;
}

/// Where a line enters the round shape given by |offset + t * direction| = radius, when that lies ahead.
std::optional<float> Entry(Vec3 offset, Vec3 direction, float radius) {
    // Solves a*t² + 2*b*t + c = 0 for its smaller root. From offset (0, 0, -5) along +z with
    // radius 1: b = -5, discriminant = 1, distance = 4. From inside, that root is negative, so
    // nothing is hit.
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(offset, direction);
    const float discriminant = b * b - a * (glm::dot(offset, offset) - radius * radius);
    if (a == 0 || discriminant < 0) return std::nullopt;
    const float distance = (-b - std::sqrt(discriminant)) / a;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

}  // namespace

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = TransformPoint(matrix, Center());
    Vec3 reach;
    // Absolute columns add up the farthest a corner can get, without visiting all eight: a
    // half-size of 1 turned by 45 degrees reaches 1.41.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * Extents()[axis];
    return {center - reach, center + reach};
}

std::optional<float> Ray::HitPlane(Vec3 point, Vec3 normal) const {
    const float approach = glm::dot(Direction, normal);
    if (approach == 0) return std::nullopt;
    const float distance = glm::dot(point - Origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::optional<float> Ray::HitSphere(Vec3 center, float radius) const {
    return Entry(Origin - center, Direction, radius);
}

std::optional<float> Ray::HitCapsule(Vec3 a, Vec3 b, float radius) const {
    const Vec3 axis = Normalized(b - a);
    const float length = glm::distance(a, b);
    const auto along = [&](Vec3 point) { return glm::dot(point - a, axis); };
    // Without this, a ray starting in the middle of a long capsule would hit an end sphere from
    // within.
    if (glm::distance(Origin, a + axis * Clamp(along(Origin), 0, length)) < radius) return std::nullopt;

    // Seen along the axis, the side is a circle. Projection leaves t unchanged, so the distance
    // holds for the full ray; beyond the ends the spheres take over.
    auto side = Entry(ProjectOnPlane(Origin - a, axis), ProjectOnPlane(Direction, axis), radius);
    if (side && (along(At(*side)) < 0 || along(At(*side)) > length)) side.reset();
    return Nearer(side, Nearer(HitSphere(a, radius), HitSphere(b, radius)));
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec4 Lerp(Vec4 from, Vec4 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Quat Lerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation, so flipping one on a negative dot
    // product picks the shorter way.
    return glm::normalize(LerpUnclamped(from, to * Sign(glm::dot(from, to)), Clamp01(t)));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = glm::distance(current, target);
    return distance == 0 || distance <= maxStep ? target : current + (target - current) * (maxStep / distance);
}

float Repeat(float value, float length) {
    // Rounding down wraps negatives upwards: -1 in length 3 gives -1 + 3 = 2. The clamp catches
    // rounding errors.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    // For 5 in length 3, Repeat gives 5 of 6, then 3 - |5 - 3| = 1, on the way back.
    return length - std::abs(Repeat(value, length * 2) - length);
}

bool Approximately(float a, float b) {
    return a == b || std::abs(a - b) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

bool Approximately(Vec3 a, Vec3 b) {
    return glm::distance(a, b) < c_negligible;
}

bool Approximately(Quat a, Quat b) {
    return glm::dot(a, b) > 0.999999f;
}

Vec2 Normalized(Vec2 vector) {
    return Normalized(Vec3(vector, 0));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > c_negligible ? vector / length : Vec3();
}

Vec3 Project(Vec3 vector, Vec3 onto) {
    const Vec3 direction = Normalized(onto);
    return direction * glm::dot(vector, direction);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    return vector - Project(vector, normal);
}

float Angle(Vec3 a, Vec3 b) {
    // Needs no unit vectors and stays precise near 0 and 180, where an arccosine does not.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * RadiansToDegrees;
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quat Euler(float x, float y, float z) {
    return Euler({x, y, z});
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    // The length of the forward axis on the ground plane. It is never negative, which keeps x
    // within -90..90 before wrapping, so Euler(100, 0, 0) returns as about (80, 180, 180).
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vec3 angles{std::atan2(-axes[2].y, level), 0, 0};
    if (level > 1e-4f) {
        angles.y = std::atan2(axes[2].x, axes[2].z);
        angles.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, y and z turn about the same axis.
        angles.y = std::atan2(-axes[0].z, axes[0].x);
    }
    angles *= RadiansToDegrees;
    // -30 becomes 330, but a rounding error just below zero becomes 0 instead of nearly 360.
    for (int i = 0; i < 3; ++i) angles[i] = angles[i] < -1e-3f ? angles[i] + 360 : std::max(0.f, angles[i]);
    return angles;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(degrees * DegreesToRadians, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    // With up parallel to forward the cross product vanishes. World right stands in, and if
    // forward lies along that too, world up does.
    if (right == Vec3()) right = Normalized(ProjectOnPlane(Axis::Right, forward));
    if (right == Vec3()) right = glm::cross(Axis::Up, forward);
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quat Inverse(Quat rotation) {
    return glm::inverse(rotation);
}

float Angle(Quat a, Quat b) {
    const float cosine = std::abs(glm::dot(a, b));
    // Rounding can lift the cosine above 1, where acos fails. Angles under about 0.16 degrees read
    // as 0, and RotateTowards then returns its target.
    return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * RadiansToDegrees;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the rotation's columns applies the scale first.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vec4(position, 1);
    return matrix;
}

}  // namespace Engine
