/*
 * Turns a target object about its vertical axis: SetRotation sets an angle outright, while a drag
 * adds to the angle it has.
 */
#include "game/collection/roster/CharacterRotator.h"

#include "core/types/Describe.h"

namespace Velmora {

DESCRIBE(CharacterRotator) {
    type.Base<Component>().REQUIRED_FIELDS(_targetTransform).FIELDS(_defaultAngle, _rotationSpeed);
}

void CharacterRotator::SetRotation(float angle) {
    _targetTransform->SetEulerAngles({0, _defaultAngle + angle, 0});
}

// At a speed of 0.5, dragging 40 pixels to the right turns the target by -20 degrees.
void CharacterRotator::OnDrag(const Engine::PointerEvent& event) {
    _targetTransform->Rotate({0, -event.Delta.x * _rotationSpeed, 0});
}

}  // namespace Velmora
