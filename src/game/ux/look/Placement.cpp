/*
 * Places things in relation to the camera, the screen or their own rectangle. The two free
 * functions convert between the HUD's units and the world. The billboard and the position copier
 * work in every late update, while the safe area and the image fit are worked out once, at the
 * start.
 */
#include "game/ux/look/Placement.h"

#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr Vec2 c_hudSize{1920, 1080};

}  // namespace

float HudHeightOf(const Camera& camera) {
    // A 16:9 view is 1080 units high, and a 4:3 view 1920 / 1.333 = 1440.
    return std::max(c_hudSize.y, c_hudSize.x / camera.Aspect());
}

float HudUnitInWorld(const Camera& camera, float distance) {
    // The view's height in the world at that distance, divided by its height in units: 60 degrees
    // at distance 10 on 16:9 gives 11.55 / 1080, about 0.0107.
    return 2 * distance * std::tan(glm::radians(camera.FieldOfView) / 2) / HudHeightOf(camera);
}

DESCRIBE(RotateToFaceCamera) {
    type.Base<Component>().FIELDS(CameraToFace);
}

void RotateToFaceCamera::OnLateUpdate() {
    if (CameraToFace) {
        Owner().SetRotation(LookRotation(CameraToFace->Owner().Forward()));
    } else if (const Handle<Camera> main = Camera::Main()) {
        // Taking the vertical part out of the camera's direction is what keeps the object upright
        // when the camera tilts.
        Owner().SetRotation(LookRotation(ProjectOnPlane(main->Owner().Forward(), Axis::Up)));
    }
}

DESCRIBE(CopyPositionToObject) {
    type.Base<Component>().REQUIRED_FIELDS(_target, _transform);
}

void CopyPositionToObject::OnLateUpdate() {
    _target->SetPosition(_transform->Position());
    _target->SetRotation(_transform->Rotation());
}

DESCRIBE(SafeareaMargins) {
    type.Base<Component>().FIELDS(_extend);
}

void SafeareaMargins::OnStart() {
    const Handle<Widget> widget = GetComponent<Widget>();
    const Handle<Canvas> canvas = widget ? widget->RootCanvas() : Handle<Canvas>();
    if (!canvas) return;
    // Dividing by the canvas's scale turns pixels into its units; the minus sign pushes the edges
    // outwards instead.
    const float inwards = (_extend ? -1.f : 1.f) / canvas->ScaleFactor();
    const Screen::Area safe = Screen::SafeArea();
    // On a screen 2000 pixels wide, a safe area from 100 to 1900 at scale 2 gives offsets of 50
    // and -50.
    widget->SetOffsets(safe.Min * inwards, (safe.Max - Vec2(Screen::Size())) * inwards);
}

DESCRIBE(FitImageWithAspect) {
    type.Base<Component>();
}

void FitImageWithAspect::OnStart() {
    const Handle<Image> image = GetComponent<Image>();
    if (!image || !image->GetSprite()) return;
    // The size is read right below, so the layout has to be up to date by then.
    image->GetWidget().LayOutNow();
    const Vec2 picture = image->GetSprite()->Texture->Size(), room = image->GetWidget().Size();
    if (room.x <= 0 || room.y <= 0) return;
    // A 200 x 100 picture in a square gives 0.5. The larger of 0.5 and its inverse is 2, which
    // makes the picture fill the height too.
    const float mismatch = (picture.y / picture.x) / (room.y / room.x);
    Owner().SetLocalScale(Vec3(std::max(mismatch, 1 / mismatch)));
}

}  // namespace Velmora
