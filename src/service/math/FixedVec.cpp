/*
 * Implements the vector operations that need a length, an angle, a hash or text. Normalize and
 * Angle of both vector types share one template each, built on Magnitude and Dot, and both answer
 * a zero length before dividing, since a division by zero would throw.
 */
#include "service/math/FixedVec.h"

#include "core/text/Format.h"
#include "core/types/Describe.h"

namespace Lumo::Sdk {
namespace {

template <class Vector>
Vector Normalized(Vector v) {
    const FixedPoint magnitude = v.Magnitude();
    // Squares below one step truncate to 0, so a vector whose components are all under 1/256 also
    // counts as having no length.
    return magnitude == 0 ? Vector{} : v / magnitude;
}

template <class Vector>
FixedPoint AngleBetween(Vector a, Vector b) {
    const FixedPoint magnitudes = a.Magnitude() * b.Magnitude();
    if (magnitudes == 0) return 0;
    // Truncated magnitudes can put the cosine of parallel vectors a step beyond 1.
    return FixedPoint::Acos(FixedPoint::Clamp(Vector::Dot(a, b) / magnitudes, -1, 1));
}

uint32_t Hash(FixedPoint component) {
    return static_cast<uint32_t>(component.GetHashCode());
}

}  // namespace

int32_t FixedVec2::GetHashCode() const {
    return static_cast<int32_t>(Hash(X) + (Hash(Y) << 16));
}

std::string FixedVec2::ToString() const {
    return Format("[X:{0:0.000} Y:{1:0.000}]", X.ToDouble(), Y.ToDouble());
}

FixedVec2 FixedVec2::Normalize(FixedVec2 v) {
    return Normalized(v);
}

FixedPoint FixedVec2::Angle(FixedVec2 a, FixedVec2 b) {
    return AngleBetween(a, b);
}

DESCRIBE(FixedVec2) {
    type.FIELDS(X, Y);
}

int32_t FixedVec3::GetHashCode() const {
    // X and Z weigh the same, so exchanging them gives the same hash.
    return static_cast<int32_t>(Hash(X) + (Hash(Y) << 16) + Hash(Z));
}

FixedVec3 FixedVec3::Normalize(FixedVec3 v) {
    return Normalized(v);
}

FixedPoint FixedVec3::Angle(FixedVec3 a, FixedVec3 b) {
    return AngleBetween(a, b);
}

FixedVec3 FixedVec3::ClampMagnitude(FixedVec3 v, FixedPoint max) {
    // A vector within the limit is returned untouched and so escapes the truncation of Normalize.
    return v.Magnitude() > max ? Normalize(v) * max : v;
}

DESCRIBE(FixedVec3) {
    type.FIELDS(X, Y, Z);
}

}  // namespace Lumo::Sdk
