/*
 * Moves the main camera from the pose it has at the start to a target, one eased blend per update,
 * until the time left reaches zero.
 */
#include "game/location/camera/CameraGlide.h"

#include "engine/scene/Time.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

using Navigation::CameraPose;

void CameraGlide::Start(const CameraPose& target, float duration, Engine::Curve easing) {
    _from = CameraPose::OfMainCamera();
    _to = target;
    _easing = std::move(easing);
    _timeLeft = _duration = duration;
    // With no duration the time left is not above zero either, so Update returns before it would
    // divide by the duration.
    if (duration > 0) return;
    MainCamera::Instance()->SetPosition(target.Position);
    MainCamera::Instance()->SetRotation(target.Rotation);
}

void CameraGlide::Update() {
    if (_timeLeft <= 0) return;
    // Stopping at zero makes the last step evaluate the easing at exactly 1, even when the frame
    // is longer than the time left.
    _timeLeft = std::max(0.f, _timeLeft - Engine::Time::Delta());
    CameraPose pose = CameraPose::Blend(_from, _to, _easing.Evaluate(1 - _timeLeft / _duration));
    // The blend has mixed the field of view too; putting the current one back keeps a change made
    // elsewhere during the glide.
    pose.FieldOfView = MainCamera::Instance()->FieldOfView();
    pose.ApplyToMainCamera();
}

}  // namespace Velmora
