#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Velmora {

/// The small stage on which the team stands: each usable slot is an anchor on an arc, with its own piece of scenery on
/// a wider arc behind it. Both arcs are centred on the point (0, 0, front) of the slots' parent, in whose frame the
/// camera stands on +z and a model with no turn faces it. While it is active it takes the place of the world: the main
/// camera and the fog are off. The fog comes back with its end, the camera when the team screen closes.
class TeamStage final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TeamStage>& type);

    /// Lays out and shows the first `count` slots, and hides the others.
    void SetCharacterSlotsAvailable(int32_t count);
    /// The empty id clears the slot. The model may take some frames to come; a load that arrives after the slot has
    /// been given to another character, or emptied, is dropped.
    void ShowCharacter(int32_t slot, const std::string& characterId);
    /// Moves the models that have come, as they stand; a slot whose model has not come yet asks for it again.
    void Swap(int32_t slot, int32_t other);
    /// In pixels.
    Engine::Vec2 FootOnScreen(int32_t slot) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Place(int32_t slot, const Engine::SceneObject& model) const;
    float ScaleOf(const Engine::SceneObject& model) const;

    Handle<Engine::Camera> _camera;
    /// The models stand on these, one each.
    List<Handle<Engine::SceneObject>> _characterSlots;
    List<Handle<Engine::SceneObject>> _characterSlotBackgrounds;
    /// The radius of the anchors' arc, in metres.
    float _distanceFront = 3;
    /// The radius of the backgrounds' arc.
    float _distanceBack = 5;
    /// How far the arc spreads for a number of slots.
    float _slots3dWidth = 4;
    /// A model of the body type at some index takes the scale at the same index; the first match counts.
    List<std::string> _bodyTypeNames;
    List<float> _bodyTypeScales;

    OrderedMap<int32_t, std::string> _wanted;
    bool _fogWasEnabled = false;
};

}  // namespace Velmora
