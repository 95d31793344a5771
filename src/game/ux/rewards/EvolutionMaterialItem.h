#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora {

/// An evolution material as a line of text. `widgets/EvolutionMaterialItem` is one.
class EvolutionMaterialItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EvolutionMaterialItem>& type);

    void Init(const std::string& id, int32_t amount, int32_t rarity);

private:
    Handle<Engine::Label> _alignment;
    Handle<Engine::Label> _type;
    Handle<Engine::Label> _amount;
    List<Handle<Engine::SceneObject>> _rarity;
};

}  // namespace Velmora
