/*
 * Reads the main camera into a plain value, mixes two such values and writes one back, so that
 * movements can be worked out on poses before the camera is touched.
 */
#include "game/location/camera/CameraPose.h"

#include "engine/render/PostProcessing.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora::Navigation {

using namespace Engine;

CameraPose CameraPose::OfMainCamera() {
    const MainCamera& rig = *MainCamera::Instance();
    CameraPose pose{rig.Position(), rig.Rotation(), rig.FieldOfView()};
    // Without a volume the three depth of field values stay 0, and applying the pose later passes
    // those zeros on.
    if (const auto& volume = rig.PostProcessMainVolume) {
        const auto& lens = volume->DepthOfField;
        pose.DepthOfFieldFocusDistance = lens.FocusDistance;
        pose.DepthOfFieldAperture = lens.Aperture;
        pose.DepthOfFieldFocalLength = lens.FocalLength;
    }
    return pose;
}

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float t) {
    // The values follow the order in which the fields are declared, so a field added to the struct
    // needs its place here too.
    return {Lerp(from.Position, to.Position, t),
            Lerp(from.Rotation, to.Rotation, t),
            Lerp(from.FieldOfView, to.FieldOfView, t),
            Lerp(from.DepthOfFieldFocusDistance, to.DepthOfFieldFocusDistance, t),
            Lerp(from.DepthOfFieldAperture, to.DepthOfFieldAperture, t),
            Lerp(from.DepthOfFieldFocalLength, to.DepthOfFieldFocalLength, t)};
}

void CameraPose::ApplyToMainCamera() const {
    MainCamera& rig = *MainCamera::Instance();
    rig.LookAt(Position, Rotation, FieldOfView, DepthOfFieldFocusDistance, DepthOfFieldAperture,
               DepthOfFieldFocalLength, rig.LocalPosition());
}

// A difference in the lens alone does not count: CameraEntryController then skips its flight.
bool CameraPose::StandsAt(const CameraPose& other) const {
    return Approximately(Position, other.Position) && Approximately(Rotation, other.Rotation);
}

}  // namespace Velmora::Navigation
