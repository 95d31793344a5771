#include "game/map/camera/MapCamera.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Time.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr float c_zoomPerPixel = 0.004f;
constexpr float c_zoomPerWheelTurn = 0.5f;
constexpr float c_notchesPerWheelTurn = 10;

Vec3 OnGround(Vec3 point) {
    return {point.x, 0, point.z};
}

}  // namespace

struct MapCamera::View {
    Vec3 Point;
    float Pitch, Distance, FieldOfView, IconScale;
    Color FogColor;
    float FogStart, FogEnd;
};

DESCRIBE(MapCamera) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_cam, _mapHolder)
        .FIELDS(_overlayCam, ZoomLevel, DragSpeed, _panSpeed)
        .FIELDS(_minAngle, _maxAngle, _angleCurve, _minDistance, _maxDistance, _distanceCurve)
        .FIELDS(_minFov, _maxFov, _fovCurve, _minTargetHeight, _maxTargetHeight, _heightCurve)
        .FIELDS(_minIconScale, _maxIconScale, _iconCurve)
        .FIELDS(_minFogColor, _maxFogColor, _minFogStart, _maxFogStart, _minFogEnd, _maxFogEnd, _fogCurve)
        .FIELDS(_selectedHeight, _selectedFov, _selectedDistance, _selectedAngle, _selectedTime)
        .FIELDS(_selectedSideDistance, _selectedRotationCorrection, _selectedDoRotate, _selectedRotationSpeed);
}

std::optional<float>& MapCamera::DragSpeedOverride() {
    struct Tuning {
        std::optional<float> DragSpeed;
    };
    return Engine::PerHost<Tuning>().DragSpeed;
}

void MapCamera::FocusToPosition(Vec3 position, Action<> callback) {
    _panTargetPosition = _mapHolder->TransformPoint(OnGround(position));
    _panFinishedCallback = std::move(callback);
}

void MapCamera::SelectTarget(float x, float z) {
    _selectedTarget = {x, 0, z};
    _selected = true;
}

void MapCamera::DeSelectTarget() {
    _selected = false;
}

void MapCamera::OnUpdate() {
    Input::TouchSupported() ? HandleTouches() : HandleMouse();
    StepFocusPan();

    const View plain = ViewAtZoom();
    _targetPosition = plain.Point;
    Apply(StepSelectionZoom(plain));
}

bool MapCamera::IsOverMap(Vec2 point) const {
    const Handle<SceneObject> hit = PickAt(point).Object;
    return !hit || hit->IsWithin(Owner());
}

void MapCamera::HandleMouse() {
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PrimaryPressed() && IsOverMap(pointer)) {
        _lastPanPosition = pointer;
    } else if (Input::PrimaryHeld() && !Input::PrimaryPressed()) {
        PanCamera(pointer);
    } else {
        _lastPanPosition = {};
    }

    const float turns = Input::Wheel().y / c_notchesPerWheelTurn;
    if (turns != 0 && IsOverMap(pointer)) ZoomLevel = Clamp01(ZoomLevel - turns * c_zoomPerWheelTurn);
}

void MapCamera::HandleTouches() {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() != 1) _lastPanPosition = {};
    if (touches.size() == 2) return Pinch(touches[0], touches[1]);

    _pinchDistance = {};
    if (touches.size() != 1) return;
    const Touch& touch = touches[0];
    if (touch.Phase == TouchPhase::Began && IsOverMap(touch.Position)) {
        _lastPanPosition = touch.Position;
        _panFingerId = touch.Id;
    } else if (touch.Phase == TouchPhase::Moved && touch.Id == _panFingerId) {
        PanCamera(touch.Position);
    }
}

void MapCamera::Pinch(const Touch& first, const Touch& second) {
    const float distance = glm::distance(first.Position, second.Position);
    if (_pinchDistance) ZoomLevel = Clamp01(ZoomLevel - (distance - *_pinchDistance) * c_zoomPerPixel);
    if (_pinchDistance || IsOverMap(first.Position)) _pinchDistance = distance;
}

void MapCamera::PanCamera(Vec2 pointer) {
    if (!_lastPanPosition) return;
    const Vec3 delta = _cam->ScreenToViewport(Vec3(*_lastPanPosition - pointer, 0));
    _lastPanPosition = pointer;
    _targetPosition += Vec3(delta.x, 0, delta.y) * DragSpeedOverride().value_or(DragSpeed) / 10.f;
    OnMapOffsetChanged.Raise(_targetPosition);

    const Quat toMap = AngleAxis(_selectedRotationCorrection, Axis::Up);
    const Vec3 onMap = toMap * _targetPosition;
    const Vec2 inside = glm::clamp(Vec2(onMap.x, onMap.z), Bounds.Min(), Bounds.Max());
    _targetPosition = Inverse(toMap) * Vec3(inside.x, onMap.y, inside.y);
}

void MapCamera::StepFocusPan() {
    if (!_panTargetPosition) return;
    const Vec3 goal = OnGround(*_panTargetPosition);
    _targetPosition = MoveTowards(OnGround(_targetPosition), goal, _panSpeed);
    if (glm::distance(_targetPosition, goal) >= _panSpeed) return;

    _targetPosition = goal;
    _panTargetPosition = {};
    if (const Action<> arrived = std::exchange(_panFinishedCallback, {})) arrived();
}

MapCamera::View MapCamera::ViewAtZoom() const {
    const auto at = [&](auto closest, auto farthest, const Curve& curve) {
        return Lerp(closest, farthest, curve.Evaluate(ZoomLevel));
    };
    return {
        .Point = {_targetPosition.x, at(_minTargetHeight, _maxTargetHeight, _heightCurve), _targetPosition.z},
        .Pitch = at(_minAngle, _maxAngle, _angleCurve),
        .Distance = at(_minDistance, _maxDistance, _distanceCurve),
        .FieldOfView = at(_minFov, _maxFov, _fovCurve),
        .IconScale = at(_minIconScale, _maxIconScale, _iconCurve),
        .FogColor = at(_minFogColor, _maxFogColor, _fogCurve),
        .FogStart = at(_minFogStart, _maxFogStart, _fogCurve),
        .FogEnd = at(_minFogEnd, _maxFogEnd, _fogCurve),
    };
}

MapCamera::View MapCamera::StepSelectionZoom(const View& plain) {
    const float step = _selectedTime > 0 ? Time::Delta() / _selectedTime : 1;
    _selectedWeight = MoveTowards(_selectedWeight, _selected ? 1 : 0, step);

    const bool orbits = _selectedDoRotate && _selectedWeight == 1 && _selectedRotationSpeed != 0;
    _rotationAngle = orbits ? _rotationAngle + Time::Delta() * Pi / _selectedRotationSpeed : 0;

    const float weight = _selectedWeight;
    return {
        .Point = Lerp(plain.Point, _selectedTarget + Axis::Up * _selectedHeight, weight),
        .Pitch = Lerp(plain.Pitch, _selectedAngle, weight),
        .Distance = Lerp(plain.Distance, _selectedDistance, weight),
        .FieldOfView = Lerp(plain.FieldOfView, _selectedFov, weight),
        .IconScale = Lerp(plain.IconScale, _minIconScale, weight),
        .FogColor = Lerp(plain.FogColor, _minFogColor, weight),
        .FogStart = Lerp(plain.FogStart, _minFogStart, weight),
        .FogEnd = Lerp(plain.FogEnd, _minFogEnd, weight),
    };
}

void MapCamera::Apply(const View& view) {
    _iconScale = view.IconScale;

    // The set switches the fog on, and a stage that opens over the map may switch it off.
    RenderSettings& settings = RenderSettings::Current();
    settings.FogColor = view.FogColor;
    settings.FogStart = view.FogStart;
    settings.FogEnd = view.FogEnd;

    _cam->FieldOfView = view.FieldOfView;
    if (_overlayCam) _overlayCam->FieldOfView = view.FieldOfView;

    SceneObject& eye = _cam->Owner();
    const Quat gaze = Euler(view.Pitch, _rotationAngle * RadiansToDegrees, 0);
    eye.SetRotation(gaze);
    eye.SetPosition(view.Point - gaze * Axis::Forward * view.Distance);
    eye.Translate(AngleAxis(_selectedRotationCorrection, Axis::Up) * Axis::Right * _selectedSideDistance);
}

}  // namespace Velmora
