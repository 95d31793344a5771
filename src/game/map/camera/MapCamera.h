#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Camera;
struct Touch;
}  // namespace Engine

namespace Velmora {

/// Looks down on the map: the player drags and zooms it, the map glides it to a place or swings it in on a pin.
///
/// It follows only the pointers that go down on something below its object. Being their drag handler, it also keeps a
/// drag that starts on a pin from ending as a tap.
class MapCamera final : public Engine::Component, public Engine::IDragHandler {
public:
    /// How far the view can be dragged, and where pins may stand: x and z.
    static constexpr Engine::Rect Bounds{-11, -7, 23, 14};

    static void Describe(TypeBuilder<MapCamera>& type);

    /// 0 is closest, 1 farthest.
    float ZoomLevel = 1;
    /// Optional: stands on the point looked at, also while the view swings in on a pin.
    Handle<Engine::SceneObject> TargetMarker;
    /// A drag across the screen moves the view by a tenth of this, the same on every map.
    static constexpr float DragSpeed = 100;
    /// For tuning on a device: while set, it is the drag speed of every map camera.
    static std::optional<float>& DragSpeedOverride();
    /// For every step of a drag, with where it would lead without the bounds.
    Event<Engine::Vec3> OnMapOffsetChanged;

    Engine::Vec3 TargetPosition() const { return _targetPosition; }
    /// Two of the fingers that are down, or were let go of in this frame, have zoomed the map: a finger that rested on
    /// a pin meanwhile has not tapped it.
    bool HasPinched() const { return _hasPinched; }
    float GetIconScale() const { return _iconScale; }

    /// What a pin takes of the screen around its point, in map units at an icon scale of 1.
    struct Footprint {
        float Side = 0, Above = 0, Below = 0;
    };

    /// Glides to a point of the map. This replaces a glide under way, which then never calls back.
    void FocusToPosition(Engine::Vec3 position, Action<> callback = {});
    /// Glides to the nearest plain view, no nearer than the zoom that the map opens with, from which every one of
    /// `places` (x and z of the map) has room on the screen for a pin that stays clear of `keepClear`, rectangles of
    /// the screen such as a HUD's buttons. Where no view does, to the farthest one, with the places in the middle.
    void Frame(const List<Engine::Vec2>& places, Footprint pin, const List<Engine::Rect>& keepClear);
    /// The view is still the one that the last framing chose: nobody has dragged or zoomed it, or glided it elsewhere.
    bool IsFramed() const { return _isFramed; }
    /// In the world.
    void SelectTarget(float x, float z);
    void DeSelectTarget();
    /// Nearer for a negative offset, within the zoom's range; `speed` is for controls that pass one, and unused.
    void ZoomCamera(float offset, float speed);

private:
    struct View;

    void OnStart() override;
    void OnUpdate() override;

    bool IsOverMap(Engine::Vec2 point) const;
    void HandleMouse();
    void HandleTouches();
    void Pinch(const Engine::Touch& first, const Engine::Touch& second);
    void PanCamera(Engine::Vec2 pointer);
    void StepFocusPan();

    View ViewAt(Engine::Vec3 point, float zoom) const;
    View ViewAtZoom() const;
    View StepSelectionZoom(const View& plain);
    void Apply(const View& view);
    void PlaceEye(const View& view);

    // Framing
    /// The point to look at, at that zoom, that shows the map's point in the middle of the screen, moved by `shift`.
    Engine::Vec3 PointShowing(Engine::Vec3 point, float zoom, Engine::Vec2 shift);
    bool ShowsClear(const View& view, const List<Engine::Vec2>& places, Footprint pin,
                    const List<Engine::Rect>& keepClear);
    /// Seen from where the eye is, the rectangle of the screen that a pin takes at a place of the map.
    Engine::Rect FootprintOnScreen(Engine::Vec2 place, Footprint pin, float iconScale) const;

    Handle<Engine::Camera> _cam;
    /// Draws the pins over the city, through the same lens.
    Handle<Engine::Camera> _overlayCam;
    Handle<Engine::SceneObject> _mapHolder;

    // At zoom 0 and 1, and the way between.
    float _minAngle = 25, _maxAngle = 65;
    float _minDistance = 7.5f, _maxDistance = 50;
    float _minFov = 60, _maxFov = 30;
    float _minTargetHeight = 0.5f, _maxTargetHeight = 0;
    float _minIconScale = 1, _maxIconScale = 1.5f;
    Engine::Color _minFogColor = Engine::Color::Clear, _maxFogColor = Engine::Color::Clear;
    float _minFogStart = 1, _maxFogStart = 1, _minFogEnd = 1, _maxFogEnd = 1;
    Engine::Curve _angleCurve, _distanceCurve, _fovCurve, _heightCurve, _iconCurve, _fogCurve;

    float _selectedHeight = 0, _selectedFov = 45, _selectedDistance = 10, _selectedAngle = 30;
    float _selectedTime = 0.5f;
    float _selectedSideDistance = 0;
    /// How far the map is turned, in degrees.
    float _selectedRotationCorrection = 0;
    bool _selectedDoRotate = false;
    /// Seconds to half an orbit.
    float _selectedRotationSpeed = 30;
    /// Of a glide, by the frame.
    float _panSpeed = 0.25f;

    Engine::Vec3 _targetPosition;
    float _iconScale = 1;
    /// As last applied, for putting the eye back after a framing has tried its views.
    Engine::Vec3 _eyePosition;
    Engine::Quat _eyeRotation;
    float _eyeFieldOfView = 0;
    bool _isFramed = false;
    /// As the scene sets it: the nearest that a framing goes.
    float _openingZoom = 0;

    Optional<Engine::Vec2> _lastPanPosition;
    int _panFingerId = 0;
    Optional<float> _pinchDistance;
    bool _hasPinched = false;

    Optional<Engine::Vec3> _panTargetPosition;
    Action<> _panFinishedCallback;

    Engine::Vec3 _selectedTarget;
    bool _selected = false;
    /// From 0, the plain view, to 1, the selected pin's.
    float _selectedWeight = 0;
    float _rotationAngle = 0;
};

}  // namespace Velmora
