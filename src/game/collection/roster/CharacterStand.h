#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// The place of one figure on a popup's stage. Of several requests under way, only the latest is shown.
class CharacterStand final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CharacterStand>& type);

    /// `placed` comes once the figure stands, and not for a request that a later one replaced: `Bind` it.
    void Show(const std::string& characterId, Action<> placed = {});
    /// Also drops the request under way.
    void Clear();

private:
    void Place(const Engine::SceneObject& original);

    bool _combatStance = false;
    /// For a body type that the map does not name.
    float _figureScale = 1;
    OrderedMap<std::string, float> _bodyTypeScales;

    /// A count, as two copies of a character share their id.
    int _latestRequest = 0;
};

}  // namespace Velmora
