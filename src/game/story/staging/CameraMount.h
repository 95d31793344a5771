#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Carries the main camera along with its object, so that a timeline can move a camera that is not of its scene.
class CameraMount final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraMount>& type);

    float FieldOfView = 35;

private:
    void OnLateUpdate() override;
};

}  // namespace Velmora
