/*
 * Replaces the points of a path by denser samples of a smooth curve. An extra point is made beyond
 * each end, because the curve between two points also depends on the point before and the point
 * after them. Each segment is then cut into equal steps of the curve parameter, and the position,
 * lens values and rotation are worked out at each step.
 */
#include "game/location/camera/CatmullRom.h"

namespace Velmora::Navigation {
namespace {

using namespace Engine;

/// Runs from p1 to p2.
template <class T>
T GetCatmullRom(float t, T p0, T p1, T p2, T p3) {
    // The slope at p1 is half of p2 - p0, which is also the slope the previous segment ends with,
    // so segments join without a kink. For the values 0, 0, 1, 2 the middle, at t = 0.5, is
    // 0.4375.
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (t * t) +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * (t * t * t));
}

Vec4 QuatToVector(Quat q) {
    // Gives a vector of length 1 for a unit quaternion: x, y and z contribute 1 - w², and adding
    // (1 - w)² makes 2(1 - w). At w = 1 this would be zero divided by zero.
    return Vec4(q.x, q.y, q.z, 1 - q.w) / std::sqrt(2 * (1 - q.w));
}

Quat VectorToQuat(Vec4 v) {
    const Vec3 axis = v;
    // Undoes QuatToVector. Dividing by the squared length yields a unit quaternion even from an
    // interpolated vector that is no longer of length 1.
    return Quat(glm::dot(axis, axis) - v.w * v.w, 2 * v.w * axis) / glm::dot(v, v);
}

/// The mapping has no value for the identity, so the rotations are tilted away from it meanwhile.
Quat ConversionWrap(float t, Quat a, Quat b, Quat c, Quat d) {
    const Quat tilt = AngleAxis(45, Axis::Right);
    const auto mapped = [&](Quat rotation) { return QuatToVector(rotation * tilt); };
    return VectorToQuat(GetCatmullRom(t, mapped(a), mapped(b), mapped(c), mapped(d))) * Inverse(tilt);
}

/// The point that continues the path beyond one of its ends.
ControlPoint Beyond(ControlPoint end, const ControlPoint& neighbour) {
    // Mirrors the neighbour at the end: with the end at 2 and the neighbour at 5, the new point is
    // at -1. The rotation and lens remain those of the end.
    end.Position = 2.f * end.Position - neighbour.Position;
    end.TouchDistance = 0;
    return end;
}

/// Between the second and the third of four points.
ControlPoint Sample(float t, const ControlPoint* p, bool curvedRotation) {
    const auto curve = [&](auto field) { return GetCatmullRom(t, p[0].*field, p[1].*field, p[2].*field, p[3].*field); };
    ControlPoint sample;
    sample.Position = curve(&ControlPoint::Position);
    sample.Rotation = curvedRotation ? ConversionWrap(t, p[0].Rotation, p[1].Rotation, p[2].Rotation, p[3].Rotation)
                                     : Lerp(p[1].Rotation, p[2].Rotation, t);
    sample.TouchDistance = curve(&ControlPoint::TouchDistance);
    sample.FieldOfView = curve(&ControlPoint::FieldOfView);
    sample.DepthOfFieldFocusDistance = curve(&ControlPoint::DepthOfFieldFocusDistance);
    sample.DepthOfFieldAperture = curve(&ControlPoint::DepthOfFieldAperture);
    sample.DepthOfFieldFocalLength = curve(&ControlPoint::DepthOfFieldFocalLength);
    return sample;
}

int StepsFor(float length, float subdivSize) {
    // A length of 0.25 at a size of 0.1 takes 3 steps; a length of 0 still takes one.
    int steps = 1;
    while (length / float(steps) > subdivSize) ++steps;
    return steps;
}

}  // namespace

List<ControlPoint> CreateCatmullRomSpline(bool curvedSplineRotationEnabled, float subdivSize,
                                          const List<ControlPoint>& controlPoints) {
    const int count = controlPoints.Count();
    // Beyond needs a neighbour for each end, so a single point is returned as it is.
    if (count < 2) return controlPoints;
    // No number of steps could bring a piece with some length down to such a size in StepsFor.
    if (subdivSize <= 0) throw ArgumentException("The resolution of a curved spline must be positive");

    List<ControlPoint> points = controlPoints;
    // This shifts the indices by one: the four points from points[segment] on have the ends of
    // that segment in the middle.
    points.Insert(0, Beyond(controlPoints[0], controlPoints[1]));
    points.Add(Beyond(controlPoints[count - 1], controlPoints[count - 2]));

    List<ControlPoint> samples;
    for (int segment = 0; segment < count - 1; ++segment) {
        const ControlPoint& from = controlPoints[segment];
        const ControlPoint& to = controlPoints[segment + 1];
        const int steps = StepsFor(glm::distance(from.Position, to.Position), subdivSize);
        // The end of a segment is the start of the next, so only the last segment adds its own
        // end. Three points with 4 steps between each pair give 4 + 5 = 9 samples.
        const int lastStep = segment == count - 2 ? steps : steps - 1;
        float t = 0;
        for (int step = 0; step <= lastStep; ++step, t += 1 / float(steps)) {
            samples.Add(Sample(t, &points[segment], curvedSplineRotationEnabled));
            samples.back().Name = step == 0 ? from.Name : step == steps ? to.Name : "";
        }
    }
    return samples;
}

}  // namespace Velmora::Navigation
