#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// A row of stars. `widgets/Stars` is one.
class RarityHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RarityHelper>& type);

    /// Throws for more stars than it has.
    void SetRarity(int32_t rarity);

private:
    List<Handle<Engine::SceneObject>> _rarityIcons;
};

}  // namespace Velmora
