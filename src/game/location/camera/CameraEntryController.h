#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Velmora {

namespace Navigation {
struct CameraPose;
}

/// When it starts, flies the main camera along the spline beside it and on to the start of the `CameraController`'s.
/// Then the player is asked for a name, if one is due, and the tutorial goes on.
class CameraEntryController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraEntryController>& type);

private:
    void OnStart() override;
    Engine::Routine FocusCamera();
    Navigation::CameraPose PoseOnTheWay(const Navigation::CameraPose& target, float offset) const;
    void OnMovementComplete();

    Engine::Curve _focusEasing = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float _focusDuration = 1;
};

}  // namespace Velmora
