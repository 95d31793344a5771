/*
 * Turns authored control points into a path that gives a camera pose for a distance. On creation
 * the points are moved into world space, replaced by curve samples if that is enabled, and then
 * measured, in that order. Queries find the two points around a distance and blend between them.
 * The points and their distances are looked up by the same index, so after a change to the points
 * the distances must be calculated again.
 */
#include "game/location/camera/CameraSpline.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "game/location/camera/CatmullRom.h"
#include "game/shell/camera/SceneCameraSettings.h"

namespace Velmora::Navigation {

using namespace Engine;

DESCRIBE(ControlPoint) {
    type.FIELDS(Name, Position, Rotation, TouchDistance, FieldOfView);
    type.FIELDS(DepthOfFieldFocusDistance, DepthOfFieldAperture, DepthOfFieldFocalLength);
    type.PROPERTIES(LookAt).Transient();
}

void ControlPoint::SetLookAt(Vec3 target) {
    Rotation = LookRotation(target - Position);
    TouchDistance = DepthOfFieldFocusDistance = glm::distance(target, Position);
}

DESCRIBE(CameraSpline) {
    type.Base<Component>().FIELDS(ControlPoints, IgnoreForwardDistance);
    type.FIELDS(CurvedSplineEnabled, CurvedSplineResolution, CurvedSplineRotationEnabled);
}

void CameraSpline::InitCameraSpline(bool preInit) {
    for (ControlPoint& point : ControlPoints) {
        point.Position = Owner().TransformPoint(point.Position);
        point.Rotation = Owner().Rotation() * point.Rotation;
    }
    // The curve is sampled after the move into world space, so its resolution is in world units.
    if (CurvedSplineEnabled && !preInit) {
        ControlPoints = CreateCatmullRomSpline(CurvedSplineRotationEnabled, CurvedSplineResolution, ControlPoints);
    }
    RecalculateInternalFields();
}

void CameraSpline::RecalculateInternalFields() {
    _distances.assign(ControlPoints.size(), 0);
    for (int i = 1; i < ControlPoints.Count(); ++i) {
        const ControlPoint& from = ControlPoints[i - 1];
        Vec3 move = ControlPoints[i].Position - from.Position;
        // Only the part of the move across the view of the earlier point counts. With a view along
        // z, a move of (3, 0, 4) adds 3 rather than 5, and a move straight ahead gives two points
        // the same distance.
        if (IgnoreForwardDistance) move = ProjectOnPlane(move, from.Rotation * Axis::Forward);
        _distances[i] = _distances[i - 1] + glm::length(move);
    }
}

float CameraSpline::FindDistanceByName(std::string_view name) const {
    const int index = ControlPoints.FindIndex([&](const ControlPoint& point) { return point.Name == name; });
    return index >= 0 ? _distances[index] : std::numeric_limits<float>::quiet_NaN();
}

// Needs at least one point. The segment refers to the points themselves, so it must not outlive a
// change to the list.
CameraSpline::Segment CameraSpline::SegmentAt(float distance) const {
    if (distance <= 0) return {ControlPoints.front(), ControlPoints.front(), 0};
    // Looks for the first point strictly beyond the distance, so points that share a distance are
    // passed over and the segment has a length to divide by. With distances 0, 2, 2 and 5, a query
    // at 2 starts at the third point with weight 0, and one at 3.5 gives weight 0.5. NaN finds no
    // such point and ends at the last one.
    const auto next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
    if (next == _distances.Count()) return {ControlPoints.back(), ControlPoints.back(), 1};
    return {ControlPoints[next - 1], ControlPoints[next],
            InverseLerp(_distances[next - 1], _distances[next], distance)};
}

CameraPose CameraSpline::GetPose(float distance) const {
    const Segment segment = SegmentAt(distance);
    CameraPose pose = CameraPose::Blend(segment.From, segment.To, segment.Weight);
    const auto scene = Location::SceneCameraSettings::Instance();
    // The focus distance is not replaced and still follows the points.
    if (scene && scene->CameraData.DepthOfFieldSceneWideApertureAndFocalLengthEnabled) {
        pose.DepthOfFieldAperture = scene->CameraData.DepthOfFieldAperture;
        pose.DepthOfFieldFocalLength = scene->CameraData.DepthOfFieldFocalLength;
    }
    return pose;
}

float CameraSpline::GetTouchDistance(float distance) const {
    const Segment segment = SegmentAt(distance);
    return Lerp(segment.From.TouchDistance, segment.To.TouchDistance, segment.Weight);
}

}  // namespace Velmora::Navigation
