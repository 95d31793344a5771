#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Keeps its object, such as a text in the world, square to the main camera.
class FaceCamera final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FaceCamera>& type);

private:
    void OnLateUpdate() override;
};

}  // namespace Velmora
