#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Loads the player's street, and takes them to another by skycar. The skycar's scene is loaded with the first street
/// and stays, hidden, beside it; two streets are never loaded together.
class TransitionManager final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TransitionManager>& type);

    /// Replaces whatever is loaded. The street appears once `canStartTransition`, which is asked every frame, is true.
    void LoadInitialScenes(std::string locationId, std::function<bool()> canStartTransition);
    /// From a street only.
    void TravelToLocation(std::string locationId);

private:
    Engine::Routine CoLoadInitialScenes(std::string locationId, std::function<bool()> canStartTransition);
    Engine::Routine CoTravelToLocation(std::string locationId);
    Engine::Routine UnloadLocation();
    Engine::Routine DownloadLocation();

    std::string _skycarrSceneName = "Skycar_ToLocation";
    float _waitBetweenTransitions = 0.5f;
    float _waitAtTheEnd = 0.1f;
    std::string _currentLocationSceneName;
};

}  // namespace Velmora
