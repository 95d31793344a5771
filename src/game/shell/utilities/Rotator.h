#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Spins its object, in game time.
class Rotator final : public Engine::Component {
public:
    static void Describe(TypeBuilder<Rotator>& type);

    /// Degrees a second about each axis.
    Engine::Vec3 RotationSpeed{0};

private:
    void OnUpdate() override;
};

}  // namespace Velmora
