#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Velmora {

class InputHandler;

namespace Navigation {
class CameraSpline;
}

/// Slides the main camera along the spline beside it as the player drags, and lets it coast after a swipe.
class CameraController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraController>& type);

    /// The first one created, until it is disabled. Another that is created meanwhile destroys its object.
    static Handle<CameraController> Instance();

    int32_t DragVelocitySampleCount = 8;
    /// The least speed at release, along the spline, that makes it coast.
    float DragSwipeThreshold = 5;
    float DragSlowdownDuration = 0.5f;
    Engine::Curve DragSlowdownCurve = Engine::Curve::EaseInOut(0, 1, 1, 0);
    /// At 1 the scene stays under the finger.
    float DragScaleFactor = 9;

    float ScrollDistance = 0;
    /// While this is off it leaves the camera alone.
    bool UpdateEnabled = false;

    Handle<Navigation::CameraSpline> Spline() const;
    /// That of the spline's point "Start", else of its middle.
    float StartDistance() const;
    void UpdateCamera() const;
    /// Sets the position there, also as the one from which a drag under way goes on, and ends a coast.
    void SettleAt(float distance);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Engine::Routine DelayedInit();

    void OnDragStart(const InputHandler& input);
    void OnDragMove(const InputHandler& input);
    void OnDragEnd(const InputHandler& input);
    void UpdateDragSample();
    float DragVelocity() const;
    void Coast();
    void ScrollTo(float distance);

    float _totalDistance = 0;
    bool _dragging = false;
    float _dragPrevDistance = 0;
    Engine::Vec2 _dragPrevPosition;

    /// What has been dragged since the last sample, in the direction of the latest step.
    float _dragSampleDistance = 0;
    float _dragSampleLastUpdate = 0;
    /// Oldest first.
    List<float> _dragVelocitySamples;

    float _dragScrollVelocity = 0;
    float _dragEndTimer = 0;
};

}  // namespace Velmora
