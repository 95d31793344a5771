/*
 * Gives its object the main camera's rotation on every late update and, if a HUD scale is set,
 * sizes it by its depth in front of that camera.
 */
#include "game/location/camera/FaceCamera.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/look/Placement.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(FaceCamera) {
    type.Base<Component>().FIELDS(HudScale);
}

void FaceCamera::OnLateUpdate() {
    const auto rig = MainCamera::Instance();
    if (!rig) return;
    Owner().SetRotation(rig->Rotation());
    if (HudScale <= 0 || !rig->Camera) return;
    const float distance = rig->Camera->WorldToViewport(Owner().Position()).z;
    // Nearer than the near plane or behind the camera, the object keeps its last scale, as a depth
    // of zero or less gives no usable size.
    if (distance < rig->Camera->Near) return;
    Owner().SetLocalScale(Vec3(HudScale * HudUnitInWorld(*rig->Camera, distance)));
}

}  // namespace Velmora
