/*
 * Fits cameras to screens of different proportions, each component in its own way. CameraScaler
 * works in every update, on its own camera's projection or viewport. CameraScaleAdjuster sets a
 * field of view once at the start, and ScaleScreenByWidth changes the main rig until it is
 * destroyed. DisableMainCameraUI puts the rig and the street's HUD away and does not bring them
 * back.
 */
#include "game/ux/look/CameraFraming.h"

#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"

namespace Velmora {
namespace {

using namespace Engine;

/// A narrow screen shows a tenth more than the reference's width.
constexpr float c_narrowZoom = 1 / 1.1f;

float ScreenAspect() {
    return float(Screen::Width()) / float(Screen::Height());
}

}  // namespace

DESCRIBE(CameraScaler) {
    type.Base<Component>().REQUIRED_FIELDS(_camera).FIELDS(ReferenceAspectRatio, WideAspectRatio, ViewPortNormal,
                                                           ViewPortWide);
}

void CameraScaler::OnUpdate() {
    // Drops the projection set by an earlier update, which would otherwise stay when the screen
    // becomes wide enough for the branch below.
    _camera->ResetProjection();
    if (ScreenAspect() >= ReferenceAspectRatio) {
        // An aspect of 1.972 lies halfway between the default ratios, so wideness is 0.5 and the
        // viewport's x is -0.02.
        const float wideness = InverseLerp(ReferenceAspectRatio, WideAspectRatio, ScreenAspect());
        _camera->Viewport.X = Lerp(ViewPortNormal, ViewPortWide, wideness);
        return;
    }
    // In this order, so that every device rounds alike.
    const float scale = 1 / ReferenceAspectRatio / std::tan(_camera->FieldOfView * 0.5f * DegreesToRadians);
    Mat4 projection = _camera->Projection();
    // The horizontal term leaves out the screen's aspect, so the width in view stays the same. The
    // vertical term shrinks with the aspect, so a narrower screen sees more height.
    projection[0][0] = scale * c_narrowZoom;
    projection[1][1] = scale * (ReferenceAspectRatio * (ScreenAspect() / ReferenceAspectRatio));
    _camera->SetProjection(projection);
}

DESCRIBE(CameraScaleAdjuster) {
    type.Base<Component>().REQUIRED_FIELDS(_scaler, _camera).FIELDS(_referenceFov);
}

void CameraScaleAdjuster::ScaleCamera() const {
    if (const auto rig = MainCamera::Instance(); rig && rig->UsesScaling()) return;
    const float design = _scaler->ReferenceResolution.x / _scaler->ReferenceResolution.y;
    // A 16:9 design on a 4:3 screen gives a factor of 1.333, which turns 60 degrees into 80. The
    // lower limit of 1 keeps wider screens at the reference.
    _camera->FieldOfView = _referenceFov * std::max(design / ScreenAspect(), 1.f);
}

DESCRIBE(ScaleScreenByWidth) {
    type.Base<Component>().FIELDS(_fov, _referenceDistance, _referenceWidth, _referenceHeight);
}

void ScaleScreenByWidth::OnStart() {
    const Handle<MainCamera> rig = MainCamera::Instance();
    if (!rig) return;
    // Must be read before AdjustCamera overwrites it. Left empty when there is no rig, it tells
    // OnDestroy that there is nothing to put back.
    _originalFov = rig->FieldOfView();
    AdjustCamera();
}

void ScaleScreenByWidth::AdjustCamera() const {
    const Handle<MainCamera> rig = MainCamera::Instance();
    if (!rig || !rig->Camera) return;
    rig->SetFieldOfView(_fov);
    // With the defaults the pullback is 0 at 16:9, about -2.67 at 4:3 and about 0.89 at 2:1.
    rig->SetPullback(_referenceDistance * (1 - _referenceWidth / _referenceHeight / rig->Camera->Aspect()));
}

void ScaleScreenByWidth::OnDestroy() {
    const Handle<MainCamera> rig = MainCamera::Instance();
    if (!rig || !_originalFov) return;
    rig->SetFieldOfView(*_originalFov);
    rig->SetPullback(0);
}

DESCRIBE(DisableMainCameraUI) {
    type.Base<Component>();
}

void DisableMainCameraUI::OnStart() {
    if (const auto rig = MainCamera::Instance()) rig->Owner().SetActive(false);
    Popups().Close<StreetHUD>();
}

}  // namespace Velmora
