/*
 * Pans, scales and glides a flat picture by keeping one offset and one zoom. Each update applies
 * the gesture or, without one, a glide step, then recomputes the pan limits for the current zoom,
 * clamps the offset and moves the picture.
 */
#include "game/map/camera/MapController.h"

#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Widget.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/ux/Popups.h"

namespace Velmora {

using namespace Engine;

namespace {

/// In pixels a frame: fingers tremble less than this.
constexpr float c_slowestPinch = 3;

}  // namespace

DESCRIBE(MapController) {
    type.Base<ControlBase>()
        .REQUIRED_FIELDS(_mapBackground, _canvas)
        .FIELDS(ZoomSpeed, PanSpeed, FocusSpeed, MinCameraZoom, MaxCameraZoom, MapFocusOffset);
}

void MapController::FocusOnCoordinates(Vec2 target, Action<> callback) {
    // The picture moves opposite to the point sought, hence the minus. The limits are those of the
    // latest ControlUpdate.
    _panTarget = glm::clamp(-(target + MapFocusOffset), -_panMax, _panMax);
    _onPanComplete = std::move(callback);
}

void MapController::ControlUpdate() {
    const auto presses = GetPresses();
    if (presses.Count() == 2) {
        Pinch(glm::distance(presses[0].Pos, presses[1].Pos));
    } else if (presses.Count() == 1) {
        Pan(presses[0].Delta() * PanSpeed);
    } else {
        _prevDistance = 0;
        StepFocus();
    }

    // Half of what overhangs the canvas: a width of 1000 at zoom 2 on a canvas of 800 allows 600
    // either way. A picture that fits gets 0 and stays centred.
    _panMax = glm::max((_mapBackground->Size() * _zoom - _canvas->Size()) / 2.f, 0.f);
    _mapOffset = glm::clamp(_mapOffset, -_panMax, _panMax);
    _mapBackground->SetAnchoredPosition(_mapOffset);
    _mapBackground->Owner().SetLocalScale({_zoom, _zoom, 1});
}

void MapController::Pinch(float distance) {
    const float spread = distance - _prevDistance;
    if (_prevDistance > 0 && std::abs(spread) > c_slowestPinch) {
        _zoom = Clamp(_zoom + ZoomSpeed * spread / float(Screen::Width()), MinCameraZoom, MaxCameraZoom);
    }
    _prevDistance = distance;
    _panTarget = {};
}

void MapController::Pan(Vec2 step) {
    // A step counts only if the one before it was not zero: steps of 0, 5 and 7 move the picture
    // by 7.
    if (std::exchange(_prevPan, step) != Vec2()) {
        _mapOffset += step;
        OnMapOffsetChanged.Raise(_mapOffset);
    }
    _panTarget = {};

    const auto panel = Popups().GetFromCache<MapInfoPopup>();
    if (panel && Popups().IsOpen(panel.Get())) panel->OnButtonCloseClickEvent();
}

void MapController::StepFocus() {
    if (!_panTarget) return;
    _mapOffset += Normalized(*_panTarget - _mapOffset) * FocusSpeed;
    OnMapOffsetChanged.Raise(_mapOffset);
    // At a speed of 20, a distance of 50 becomes 30, then 10, which snaps to the target. Reaching
    // a corner also ends the glide.
    if (glm::distance(*_panTarget, _mapOffset) >= FocusSpeed && !IsClamped()) return;

    _mapOffset = *std::exchange(_panTarget, {});
    if (const Action<> arrived = std::exchange(_onPanComplete, {})) arrived();
}

}  // namespace Velmora
