/*
 * Copies its object's pose and its own field of view to the main camera in the late update, after
 * the frame's ordinary updates.
 */
#include "game/story/staging/CameraMount.h"

#include "core/types/Describe.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

DESCRIBE(CameraMount) {
    type.Base<Component>().FIELDS(FieldOfView);
}

void CameraMount::OnLateUpdate() {
    const auto camera = MainCamera::Instance();
    if (!camera) return;
    camera->SetPosition(Owner().Position());
    camera->SetRotation(Owner().Rotation());
    camera->SetPullback(0);
    camera->SetFieldOfView(FieldOfView);
}

}  // namespace Velmora
