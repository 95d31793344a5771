/*
 * Turns sideways drags into travel along a spline and poses the main camera at the distance
 * reached. A frame after enabling, the spline is measured and the input handlers are attached. A
 * drag then moves `ScrollDistance`, while `OnUpdate` samples its speed and applies the pose. On
 * release the mean of the samples decides whether a coast follows, which `OnUpdate` carries on
 * until its time or the spline runs out.
 */
#include "game/location/camera/CameraController.h"

#include <numeric>

#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Time.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/street/InputHandler.h"
#include "game/shell/camera/MainCamera.h"
#include "game/tutorial/FTUEManager.h"

namespace Velmora {
namespace {

using namespace Engine;

Handle<CameraController>& Registered() {
    return PerHost<Handle<CameraController>>();
}

/// In the world, at that depth or at the near plane.
float ViewWidthAt(float depth) {
    // For a field of view of 90 degrees, a depth of 10 and an aspect of 2, this gives 2 * 10 * 1 *
    // 2 = 40.
    const Camera& camera = *MainCamera::Instance()->Camera;
    return 2 * std::max(camera.Near, depth) * std::tan(camera.FieldOfView / 2 * DegreesToRadians) * camera.Aspect();
}

}  // namespace

DESCRIBE(CameraController) {
    type.Base<Component>().FIELDS(DragVelocitySampleCount, DragSwipeThreshold, DragSlowdownDuration);
    type.FIELDS(DragSlowdownCurve, DragScaleFactor);
}

Handle<CameraController> CameraController::Instance() {
    return Registered();
}

void CameraController::OnCreate() {
    if (Registered()) return Owner().Destroy();
    Registered() = this;
    // With a count of 0, `UpdateDragSample` would remove the first entry of an empty list.
    DragVelocitySampleCount = std::max(1, DragVelocitySampleCount);
}

void CameraController::OnEnable() {
    UpdateEnabled = true;
    _dragging = false;
    _dragScrollVelocity = 0;
    StartRoutine(DelayedInit());
}

void CameraController::OnDisable() {
    if (Registered() == this) Registered() = nullptr;
    // Also ends a `DelayedInit` that is still waiting, which would otherwise attach the handlers
    // after they are removed here.
    StopAllRoutines();
    if (const auto input = InputHandler::Instance()) {
        input->OnDragStart.RemoveAll(this);
        input->OnDragMove.RemoveAll(this);
        input->OnDragEnd.RemoveAll(this);
    }
}

Routine CameraController::DelayedInit() {
    co_await NextFrame();
    _totalDistance = Spline()->TotalDistance();
    ScrollDistance = StartDistance();
    UpdateCamera();

    // Attached last, because `ScrollTo` clamps to the length measured above and a drag before that
    // would be held at 0.
    InputHandler& input = *InputHandler::Instance();
    input.OnDragStart.Add(this, &CameraController::OnDragStart);
    input.OnDragMove.Add(this, &CameraController::OnDragMove);
    input.OnDragEnd.Add(this, &CameraController::OnDragEnd);
}

Handle<Navigation::CameraSpline> CameraController::Spline() const {
    return GetComponent<Navigation::CameraSpline>();
}

float CameraController::StartDistance() const {
    const float start = Spline()->FindDistanceByName("Start");
    return std::isnan(start) ? Spline()->TotalDistance() / 2 : start;
}

void CameraController::UpdateCamera() const {
    if (UpdateEnabled) Spline()->GetPose(ScrollDistance).ApplyToMainCamera();
}

void CameraController::SettleAt(float distance) {
    ScrollDistance = _dragPrevDistance = distance;
    _dragEndTimer = 0;
}

void CameraController::ScrollTo(float distance) {
    ScrollDistance = Clamp(distance, 0, _totalDistance);
}

void CameraController::OnDragStart(const InputHandler& input) {
    if (!FTUEManager::Instance()->IsFTUEComplete()) return;
    _dragging = true;
    _dragPrevDistance = ScrollDistance;
    _dragPrevPosition = input.DragPosition;
    _dragSampleLastUpdate = Time::UnscaledNow();
    _dragVelocitySamples.clear();
}

void CameraController::OnDragMove(const InputHandler& input) {
    if (!_dragging) return;
    // A share of the screen's width, so the same gesture scrolls alike at different resolutions.
    // It is subtracted below, so dragging right goes back along the spline: a tenth of the screen,
    // a view width of 20 and a factor of 0.5 take off 1.
    const float screens = (input.DragPosition.x - _dragPrevPosition.x) / float(Screen::Width());
    const float before = ScrollDistance;
    ScrollTo(_dragPrevDistance - DragScaleFactor * screens * ViewWidthAt(Spline()->GetTouchDistance(before)));

    // Measured after the clamping, so pulling against an end of the spline gathers no distance.
    const float step = ScrollDistance - before;
    // A turn carries over what was gathered: 3 and then a step of -1 give -4, not 2.
    _dragSampleDistance = step + Sign(step) * std::abs(_dragSampleDistance);
    _dragPrevDistance = ScrollDistance;
    _dragPrevPosition = input.DragPosition;
}

void CameraController::OnDragEnd(const InputHandler& input) {
    if (!FTUEManager::Instance()->IsFTUEComplete()) return;
    if (_dragging) {
        // A release where the pointer already was is no step, which would turn what has been gathered forwards.
        if (input.DragPosition != _dragPrevPosition) OnDragMove(input);
        // The last stretch has to become a sample before the velocity is read below. The pose is
        // applied here because `OnUpdate` no longer does so once the drag is over, unless a coast
        // follows.
        UpdateDragSample();
        UpdateCamera();
        _dragging = false;
    }

    const float velocity = DragVelocity();
    // At an end of the spline, a swipe further outwards does not start a coast, but one back
    // inwards can.
    const bool hasRoom = velocity > 0 ? ScrollDistance < _totalDistance : ScrollDistance > 0;
    const bool coasts = hasRoom && std::abs(velocity) >= DragSwipeThreshold;
    _dragScrollVelocity = coasts ? velocity : 0;
    _dragEndTimer = coasts ? DragSlowdownDuration : 0;
}

void CameraController::UpdateDragSample() {
    // The lower limit keeps samples taken in quick succession from giving huge speeds: if it is
    // 0.02, a distance of 0.1 after 0.001 seconds counts as 5 and not as 100.
    const float seconds = std::max(Time::FixedDelta, Time::UnscaledNow() - _dragSampleLastUpdate);
    if (_dragVelocitySamples.Count() == DragVelocitySampleCount) _dragVelocitySamples.RemoveAt(0);
    // Updates without movement add a 0, so holding still before the release lowers the mean; with
    // 8 samples, 8 such updates bring it to 0.
    _dragVelocitySamples.Add(std::exchange(_dragSampleDistance, 0) / seconds);
    _dragSampleLastUpdate = Time::UnscaledNow();
}

float CameraController::DragVelocity() const {
    if (_dragVelocitySamples.empty()) return 0;
    return std::reduce(_dragVelocitySamples.begin(), _dragVelocitySamples.end()) / float(_dragVelocitySamples.Count());
}

void CameraController::OnUpdate() {
    if (_dragging) UpdateDragSample();
    // Noted before `Coast`, which may end the coast, so that its last move still reaches the
    // camera.
    const bool isCoasting = _dragEndTimer > 0;
    if (isCoasting) Coast();
    if (_totalDistance > 0 && (_dragging || isCoasting)) UpdateCamera();
}

void CameraController::Coast() {
    // The curve is read from 0 at release to 1 at the end: with 0.1 of 0.5 seconds left, at 0.8.
    const float share = DragSlowdownCurve.Evaluate(Clamp01(1 - _dragEndTimer / DragSlowdownDuration));
    ScrollTo(ScrollDistance + share * _dragScrollVelocity * Time::Delta());
    const bool atAnEnd = ScrollDistance <= 0 || ScrollDistance >= _totalDistance;
    _dragEndTimer = atAnEnd ? 0 : _dragEndTimer - Time::Delta();
}

}  // namespace Velmora
