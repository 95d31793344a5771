#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Velmora {

/// Spins a figure about its vertical axis when its own widget is dragged.
class CharacterRotator final : public Engine::Component, public Engine::IDragHandler {
public:
    static void Describe(TypeBuilder<CharacterRotator>& type);

    /// In degrees from the angle at rest.
    void SetRotation(float angle);
    void ResetRotation() { SetRotation(0); }

    void OnDrag(const Engine::PointerEvent& event) override;

private:
    void OnStart() override { ResetRotation(); }

    Handle<Engine::SceneObject> _targetTransform;
    float _defaultAngle = 0;
    /// Degrees to a pixel.
    float _rotationSpeed = 0.5f;
};

}  // namespace Velmora
