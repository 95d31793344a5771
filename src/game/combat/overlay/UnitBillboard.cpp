#include "game/combat/overlay/UnitBillboard.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/ux/look/Placement.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;

constexpr float c_unitWidth = 1;

/// Pointers must look through the same one. The tutorial moves what it points at to another camera's layer.
Handle<Camera> CameraThatDraws(const SceneObject& object) {
    for (Camera* camera : Camera::All()) {
        if (camera->CullingMask.Contains(object.Layer())) return camera;
    }
    return {};
}

}  // namespace

DESCRIBE(UnitBillboard) {
    type.Base<Component>().FIELDS(Height).REQUIRED_FIELDS(_body);
}

void UnitBillboard::OnLateUpdate() {
    const Handle<Camera> camera = CameraThatDraws(Owner());
    if (!camera) return;
    GetComponent<Canvas>()->WorldCamera = camera;
    const Vec3 feet = camera->WorldToViewport(Owner().Position());
    const Vec3 head = camera->WorldToViewport(Owner().Position() + Axis::Up * Height);
    if (std::min(feet.z, head.z) < camera->Near) return;

    const float metresPerUnit = HudUnitInWorld(*camera, feet.z);
    Owner().SetRotation(camera->Owner().Rotation());
    Owner().SetLocalScale(Vec3(metresPerUnit));
    // Whole units, so that a camera at rest or adrift does not lay the canvas out in every frame.
    const Vec2 size =
        glm::round(Vec2(c_unitWidth / metresPerUnit, std::max(head.y - feet.y, 0.f) * HudHeightOf(*camera)));
    if (size != _body->Size()) _body->SetSize(size);
}

}  // namespace Velmora::Combat
