#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Velmora {

/// A pip for each point that a skill costs, lit as far as the energy goes. `widgets/SkillEnergy` is one.
class SkillEnergyHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SkillEnergyHelper>& type);

    /// While it is disabled, no pip is lit.
    void Init(int32_t cost, int32_t currentEnergy);

private:
    List<Handle<Engine::Image>> _energySpheres;
    Engine::Color _inactiveColor = Engine::Color::Grey;
    /// What the first pip was authored with.
    Optional<Engine::Color> _activeColor;
};

}  // namespace Velmora
