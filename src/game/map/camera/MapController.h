#pragma once

#include "client/ui/input/ControlBase.h"

namespace Engine {
class Widget;
}

namespace Velmora {

/// What `MapCamera` is to the model of the city, for a map that is a flat picture: one finger pans it, two scale it.
class MapController final : public Kestrix::Sdk::UX::Input::ControlBase {
public:
    static void Describe(TypeBuilder<MapController>& type);

    float ZoomSpeed = 1;
    float PanSpeed = 1;
    /// By the frame.
    float FocusSpeed = 20;
    float MinCameraZoom = 1;
    float MaxCameraZoom = 2;
    Engine::Vec2 MapFocusOffset;
    Event<Engine::Vec2> OnMapOffsetChanged;

    /// Glides until that point of the picture is in the middle, or as near as its edges allow. A touch cancels this.
    void FocusOnCoordinates(Engine::Vec2 target, Action<> callback = {});
    void CenterMapToCoordinates(Engine::Vec2 point) { _mapOffset = -point; }
    /// In a corner.
    bool IsClamped() const { return glm::abs(_mapOffset) == _panMax; }

private:
    void ControlUpdate() override;
    void Pinch(float distance);
    void Pan(Engine::Vec2 step);
    void StepFocus();

    Handle<Engine::Widget> _mapBackground;
    Handle<Engine::Widget> _canvas;

    float _zoom = 1;
    float _prevDistance = 0;
    Engine::Vec2 _prevPan;
    Engine::Vec2 _mapOffset;
    Engine::Vec2 _panMax;
    Optional<Engine::Vec2> _panTarget;
    Action<> _onPanComplete;
};

}  // namespace Velmora
