/*
 * Turns the owner by speed times frame time: 90 degrees a second over 0.02 seconds adds 1.8.
 */
#include "game/shell/utilities/Rotator.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"

namespace Velmora {

DESCRIBE(Rotator) {
    type.Base<Component>().FIELDS(RotationSpeed);
}

void Rotator::OnUpdate() {
    Owner().SetEulerAngles(Owner().EulerAngles() + RotationSpeed * Engine::Time::Delta());
}

}  // namespace Velmora
