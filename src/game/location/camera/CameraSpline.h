#pragma once

#include "engine/scene/Component.h"
#include "game/location/camera/CameraPose.h"

namespace Velmora::Navigation {

struct ControlPoint : CameraPose {
    static void Describe(TypeBuilder<ControlPoint>& type);

    std::string Name{};
    /// The depth at which a drag takes hold of the scene.
    float TouchDistance = 0;

    /// For scene files, after the position: turns to that point, and focuses and takes hold there.
    Engine::Vec3 LookAt() const { return Position + Rotation * Engine::Axis::Forward * TouchDistance; }
    void SetLookAt(Engine::Vec3 target);
};

/// A camera path. Its points are authored relative to its object and are in world space once it is created. Queries
/// take a distance along it, which is clamped to its ends.
class CameraSpline final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraSpline>& type);

    List<ControlPoint> ControlPoints;
    /// A move along the view then adds no length.
    bool IgnoreForwardDistance = true;
    /// Replaces the points, on creation, by samples of a curve through them, at most the resolution apart.
    bool CurvedSplineEnabled = false;
    float CurvedSplineResolution = 0.1f;
    bool CurvedSplineRotationEnabled = false;

    /// Runs on creation. A second run moves the points into world space once more; `preInit` leaves out the curve.
    void InitCameraSpline(bool preInit);
    void RecalculateInternalFields();

    float TotalDistance() const { return _distances.empty() ? 0 : _distances.back(); }
    /// NaN when no point has that name.
    float FindDistanceByName(std::string_view name) const;
    float FindDistanceByIndex(int32_t index) const { return _distances[index]; }

    /// The aperture and the focal length are the scene's where its camera settings say so.
    CameraPose GetPose(float distance) const;
    float GetTouchDistance(float distance) const;

    Engine::Vec3 GetPosition(float distance) const { return GetPose(distance).Position; }
    Engine::Quat GetRotation(float distance) const { return GetPose(distance).Rotation; }
    Engine::Vec3 GetForward(float distance) const { return GetRotation(distance) * Engine::Axis::Forward; }
    float GetFieldOfView(float distance) const { return GetPose(distance).FieldOfView; }
    float GetDepthOfFieldFocusDistance(float distance) const { return GetPose(distance).DepthOfFieldFocusDistance; }
    float GetDepthOfFieldAperture(float distance) const { return GetPose(distance).DepthOfFieldAperture; }
    float GetDepthOfFieldFocalLength(float distance) const { return GetPose(distance).DepthOfFieldFocalLength; }

private:
    struct Segment {
        const ControlPoint& From;
        const ControlPoint& To;
        float Weight;
    };

    void OnCreate() override { InitCameraSpline(false); }
    Segment SegmentAt(float distance) const;

    /// Of each point from the first.
    List<float> _distances;
};

}  // namespace Velmora::Navigation
