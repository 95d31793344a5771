#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Velmora {

/// The row of pedestals on which the team stands. While it is active it takes the place of the world: the main camera
/// and the fog are off.
class TeamStage final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TeamStage>& type);

    /// Gives the first `count` slots the pedestals in the middle.
    void SetCharacterSlotsAvailable(int32_t count);
    /// The empty id clears the slot. The figure may take some frames to come.
    void ShowCharacter(int32_t slot, const std::string& characterId);
    /// In pixels.
    Engine::Vec2 FootOnScreen(int32_t slot) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Place(int32_t slot, const Engine::SceneObject& figure) const;

    Handle<Engine::Camera> _camera;
    List<Handle<Engine::SceneObject>> _characterSlots;
    /// Between two pedestals, in metres.
    float _spacing = 1.6f;

    OrderedMap<int32_t, std::string> _wanted;
    bool _fogWasEnabled = false;
    /// The map keeps it off too.
    bool _cameraWasEnabled = false;
};

}  // namespace Velmora
