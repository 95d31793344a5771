#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Keeps its object, such as a text in the world, square to the main camera.
class FaceCamera final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FaceCamera>& type);

    /// Above 0, the object is also scaled so that one of its units is seen as that many units of the HUD, however near
    /// or far the camera is: a name over a head keeps the size of the HUD's text.
    float HudScale = 0;

private:
    void OnLateUpdate() override;
};

}  // namespace Velmora
