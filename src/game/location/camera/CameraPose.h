#pragma once

#include "engine/scene/Maths.h"

namespace Velmora::Navigation {

/// Where a camera stands, and how its lens is set.
struct CameraPose {
    Engine::Vec3 Position{};
    Engine::Quat Rotation{};
    float FieldOfView = 0;
    float DepthOfFieldFocusDistance = 0;
    float DepthOfFieldAperture = 0;
    float DepthOfFieldFocalLength = 0;

    static CameraPose OfMainCamera();
    /// With `t` clamped to 0..1.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);

    /// Leaves the cameras' offset within the rig as it is.
    void ApplyToMainCamera() const;
    /// Whether position and rotation are the same, but for rounding.
    bool StandsAt(const CameraPose& other) const;
};

}  // namespace Velmora::Navigation
