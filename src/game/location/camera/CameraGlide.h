#pragma once

#include "engine/scene/Curve.h"
#include "game/location/camera/CameraPose.h"

namespace Velmora {

/// Eases the main camera from where it is to a pose. The field of view stays as it is.
class CameraGlide {
public:
    /// Replaces a glide that is under way. Without a duration it jumps.
    void Start(const Navigation::CameraPose& target, float duration, Engine::Curve easing);
    /// Where the camera will come to rest: where it is, unless a glide is under way.
    Navigation::CameraPose Destination() const { return _timeLeft > 0 ? _to : Navigation::CameraPose::OfMainCamera(); }
    /// For every frame.
    void Update();

private:
    Navigation::CameraPose _from;
    Navigation::CameraPose _to;
    Engine::Curve _easing;
    float _duration = 0;
    float _timeLeft = 0;
};

}  // namespace Velmora
