/*
 * Turns pointer input, glides and pin selection into one camera pose a frame. Each update lets
 * input and then a glide move the shared target point and zoom, computes the plain view from
 * these, blends it towards the selected pin and applies the result. The blend leaves the plain
 * target alone, so deselecting swings back to it. Framing tries its views on the same camera and
 * then restores the last applied pose, so it needs OnStart and an update to have run first.
 */
#include "game/map/camera/MapCamera.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSurface.h"
#include "engine/platform/Screen.h"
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
/// Of a framing: how often the range of zooms is halved.
constexpr int c_frameHalvings = 6;
/// Of a framing, in pixels: how far, and in what steps, the area's picture may be moved off the middle of the screen
/// to keep clear.
constexpr int c_frameShiftSteps = 6;
constexpr float c_frameShiftStep = 40;

/// The ways to move the area's picture, the shortest first.
const std::vector<Vec2>& FrameShifts() {
    // Thirteen steps on each axis give 169 shifts of up to 240 pixels each way. The order begins
    // with no shift, then (0, -40), (-40, 0), (40, 0) and (0, 40); y and x settle ties between
    // equal lengths.
    static const std::vector<Vec2> shifts = [] {
        std::vector<Vec2> all;
        for (int x = -c_frameShiftSteps; x <= c_frameShiftSteps; ++x) {
            for (int y = -c_frameShiftSteps; y <= c_frameShiftSteps; ++y)
                all.emplace_back(float(x) * c_frameShiftStep, float(y) * c_frameShiftStep);
        }
        std::ranges::sort(all, {}, [](Vec2 shift) { return std::tuple(glm::dot(shift, shift), shift.y, shift.x); });
        return all;
    }();
    return shifts;
}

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
        .FIELDS(_overlayCam, TargetMarker, ZoomLevel, _panSpeed)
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
    _isFramed = false;
}

void MapCamera::OnStart() {
    _openingZoom = ZoomLevel;
}

void MapCamera::Frame(const List<Vec2>& places, Footprint pin, const List<Rect>& keepClear) {
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec2& place : places) {
        min = glm::min(min, place);
        max = glm::max(max, place);
    }
    // With no places, ShowsClear accepts the first view tried, so the result is the middle of the
    // bounds at the opening zoom.
    const Vec2 centre = places.empty() ? Bounds.Center() : (min + max) / 2.f;
    const Vec3 middle = _mapHolder->TransformPoint(Vec3(centre.x, 0, centre.y));
    const auto findClearPoint = [&](float zoom) -> std::optional<Vec3> {
        for (const Vec2& shift : FrameShifts()) {
            Vec3 point = PointShowing(middle, zoom, shift);
            if (ShowsClear(ViewAt(point, zoom), places, pin, keepClear)) return point;
        }
        return std::nullopt;
    };

    // Farther out, more of the places fit: the nearest zoom that shows them clear is found by halving. Nearer than
    // the opening zoom, a city with few pins would open on a street or two.
    float nearer = _openingZoom, zoom = _openingZoom;
    std::optional<Vec3> goal = findClearPoint(zoom);
    if (!goal) goal = findClearPoint(zoom = 1);
    // Skipped when the opening zoom already works. Otherwise `zoom` is known to work and `nearer`
    // is not: from 0.2 and 1 this tries 0.6, then 0.4 if that was clear or 0.8 if not. Six
    // halvings narrow the gap of 0.8 to 0.0125.
    for (int halving = 0; goal && zoom > nearer && halving < c_frameHalvings; ++halving) {
        const float between = (nearer + zoom) / 2;
        if (const auto point = findClearPoint(between)) {
            zoom = between, goal = point;
        } else {
            nearer = between;
        }
    }
    if (!goal) goal = PointShowing(middle, zoom, {});

    // Back to what this frame shows, which the glide then leaves.
    _cam->Owner().SetPosition(_eyePosition);
    _cam->Owner().SetRotation(_eyeRotation);
    _cam->FieldOfView = _eyeFieldOfView;
    if (_overlayCam) _overlayCam->FieldOfView = _eyeFieldOfView;
    ZoomLevel = zoom;
    // The goal is in world space and FocusToPosition takes map space, hence the inverse transform.
    // That call also clears _isFramed, so the flag has to be set after it.
    FocusToPosition(_mapHolder->InverseTransformPoint(*goal));
    _isFramed = true;
}

// Measures how many pixels one unit sideways and one unit forwards along the ground cover, then
// inverts that matrix to turn the pixel error into ground steps. If a unit sideways covers 50
// pixels and the point should appear 40 pixels further right, the view moves 0.8 units left.
Vec3 MapCamera::PointShowing(Vec3 point, float zoom, Vec2 shift) {
    // Moving the point looked at moves the picture the other way: near the point, nearly in proportion.
    PlaceEye(ViewAt(point, zoom));
    // Pitch shortens the flattened forward, so it is normalized to make a step one unit; at a
    // pitch of 90 degrees it would have no length.
    const Vec3 across = OnGround(_cam->Owner().Right()), along = glm::normalize(OnGround(_cam->Owner().Forward()));
    const Vec2 seen = _cam->WorldToScreen(point);
    const glm::mat2 pixelsPerStep{Vec2(_cam->WorldToScreen(point + across)) - seen,
                                  Vec2(_cam->WorldToScreen(point + along)) - seen};
    const Vec2 steps = glm::inverse(pixelsPerStep) * (seen - (Vec2(Screen::Size()) / 2.f + shift));
    return OnGround(point + across * steps.x + along * steps.y);
}

bool MapCamera::ShowsClear(const View& view, const List<Vec2>& places, Footprint pin, const List<Rect>& keepClear) {
    // The eye stays at the tried view, because FootprintOnScreen projects through it; Frame puts
    // it back.
    PlaceEye(view);
    const Vec2 screen = Screen::Size();
    for (const Vec2& place : places) {
        const Rect footprint = FootprintOnScreen(place, pin, view.IconScale);
        if (glm::any(glm::lessThan(footprint.Min(), Vec2(0))) || glm::any(glm::greaterThan(footprint.Max(), screen)))
            return false;
        if (keepClear.Any([&](const Rect& rect) { return rect.Overlaps(footprint); })) return false;
    }
    return true;
}

Rect MapCamera::FootprintOnScreen(Vec2 place, Footprint pin, float iconScale) const {
    // A pin turns its face to the camera, and so stands along the eye's own right and up.
    const Vec3 foot = _mapHolder->TransformPoint(Vec3(place.x, 0, place.y));
    const Vec3 side = _cam->Owner().Right() * pin.Side * iconScale, up = _cam->Owner().Up() * iconScale;
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    // Perspective can skew the pin's outline, so all four corners are projected and the box around
    // them is taken.
    for (const Vec3& corner : {foot - side + up * pin.Above, foot + side + up * pin.Above, foot - side - up * pin.Below,
                               foot + side - up * pin.Below}) {
        const Vec2 pixel = _cam->WorldToScreen(corner);
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    return Rect::FromCorners(min, max);
}

void MapCamera::SelectTarget(float x, float z) {
    _selectedTarget = {x, 0, z};
    _selected = true;
}

void MapCamera::DeSelectTarget() {
    // The target's position is kept, because the view still blends from it while the weight falls
    // to 0.
    _selected = false;
}

void MapCamera::ZoomCamera(float offset, float /*speed*/) {
    // Returning before the flag is cleared keeps a control at rest from ending the framing.
    if (offset == 0) return;
    ZoomLevel = Clamp01(ZoomLevel + offset);
    _isFramed = false;
}

void MapCamera::OnUpdate() {
    Input::TouchSupported() ? HandleTouches() : HandleMouse();
    StepFocusPan();

    const View plain = ViewAtZoom();
    _targetPosition = plain.Point;
    Apply(StepSelectionZoom(plain));
    if (TargetMarker) TargetMarker->SetPosition(_targetPosition);
}

bool MapCamera::IsOverMap(Vec2 point) const {
    const Handle<SceneObject> hit = PickAt(point).Object;
    return !hit || hit->IsWithin(Owner());
}

void MapCamera::HandleMouse() {
    const Vec2 pointer = Input::PointerPosition();
    // The frame of the press only records the start. A press off the map fails both tests and
    // clears it, so PanCamera ignores the held frames that follow.
    if (Input::PrimaryPressed() && IsOverMap(pointer)) {
        _lastPanPosition = pointer;
    } else if (Input::PrimaryHeld() && !Input::PrimaryPressed()) {
        PanCamera(pointer);
    } else {
        _lastPanPosition = {};
    }

    const float turns = Input::Wheel().y / c_notchesPerWheelTurn;
    if (turns != 0 && IsOverMap(pointer)) {
        // A wheel reading of 1 moves the zoom by 0.05, nearer when positive.
        ZoomLevel = Clamp01(ZoomLevel - turns * c_zoomPerWheelTurn);
        _isFramed = false;
    }
}

void MapCamera::HandleTouches() {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty()) _hasPinched = false;
    // After a pinch, the finger that stays down does not pan: it sends no new Began, and PanCamera
    // does nothing without a last position.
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
    // The first frame only records the distance, so the zoom does not jump. After that, 100 pixels
    // more between the fingers lower ZoomLevel by 0.4, even if the first finger has left the map.
    if (_pinchDistance) {
        ZoomLevel = Clamp01(ZoomLevel - (distance - *_pinchDistance) * c_zoomPerPixel);
        _isFramed = false;
    }
    if (_pinchDistance || IsOverMap(first.Position)) _pinchDistance = distance;
    _hasPinched = _hasPinched || _pinchDistance.has_value();
}

void MapCamera::PanCamera(Vec2 pointer) {
    if (!_lastPanPosition) return;
    // Last minus current moves the view against the pointer, so the map seems to follow it. At the
    // default speed, a quarter of the screen's width gives 0.25 * 100 / 10 = 2.5 units.
    const Vec3 delta = _cam->ScreenToViewport(Vec3(*_lastPanPosition - pointer, 0));
    _lastPanPosition = pointer;
    _isFramed = _isFramed && delta.x == 0 && delta.y == 0;
    _targetPosition += Vec3(delta.x, 0, delta.y) * DragSpeedOverride().value_or(DragSpeed) / 10.f;
    OnMapOffsetChanged.Raise(_targetPosition);

    // The bounds lie along the map's own axes, so the target is turned to them, clamped and turned
    // back. Only drags are clamped; glides are not.
    const Quat toMap = AngleAxis(_selectedRotationCorrection, Axis::Up);
    const Vec3 onMap = toMap * _targetPosition;
    const Vec2 inside = glm::clamp(Vec2(onMap.x, onMap.z), Bounds.Min(), Bounds.Max());
    _targetPosition = Inverse(toMap) * Vec3(inside.x, onMap.y, inside.y);
}

void MapCamera::StepFocusPan() {
    if (!_panTargetPosition) return;
    const Vec3 goal = OnGround(*_panTargetPosition);
    _targetPosition = MoveTowards(OnGround(_targetPosition), goal, _panSpeed);
    // Tested after the step: at a speed of 0.25, a distance of 0.6 becomes 0.35, then 0.1, which
    // snaps to the goal. The speed must be above 0 for a glide to end.
    if (glm::distance(_targetPosition, goal) >= _panSpeed) return;

    _targetPosition = goal;
    _panTargetPosition = {};
    // Taken out before it runs, so that the callback can start another glide with a callback of
    // its own.
    if (const Action<> arrived = std::exchange(_panFinishedCallback, {})) arrived();
}

MapCamera::View MapCamera::ViewAtZoom() const {
    return ViewAt(_targetPosition, ZoomLevel);
}

// The height from the curve replaces the point's own y. Where the distance curve gives 0.5, the
// default ends of 7.5 and 50 give 28.75.
MapCamera::View MapCamera::ViewAt(Vec3 point, float zoom) const {
    const auto at = [&](auto closest, auto farthest, const Curve& curve) {
        return Lerp(closest, farthest, curve.Evaluate(zoom));
    };
    return {
        .Point = {point.x, at(_minTargetHeight, _maxTargetHeight, _heightCurve), point.z},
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
    // A time of 0 swings at once and avoids the division. At 0.5 seconds and frames of 0.02, the
    // step is 0.04 and a full swing takes 25 frames.
    const float step = _selectedTime > 0 ? Time::Delta() / _selectedTime : 1;
    _selectedWeight = MoveTowards(_selectedWeight, _selected ? 1 : 0, step);

    const bool orbits = _selectedDoRotate && _selectedWeight == 1 && _selectedRotationSpeed != 0;
    // In radians: a setting of 30 adds Pi / 30 a second, half a turn in 30 seconds. The angle is 0
    // whenever the weight is below 1.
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

    PlaceEye(view);
    // Recorded here and not in PlaceEye, which framing also calls: its trial views would overwrite
    // the pose it has to restore.
    _eyePosition = _cam->Owner().Position();
    _eyeRotation = _cam->Owner().Rotation();
    _eyeFieldOfView = view.FieldOfView;
}

void MapCamera::PlaceEye(const View& view) {
    _cam->FieldOfView = view.FieldOfView;
    if (_overlayCam) _overlayCam->FieldOfView = view.FieldOfView;

    SceneObject& eye = _cam->Owner();
    const Quat gaze = Euler(view.Pitch, _rotationAngle * RadiansToDegrees, 0);
    eye.SetRotation(gaze);
    // Backs away against the gaze: at a pitch of 30 and a distance of 10, the eye is 5 above the
    // point and about 8.66 behind. The sideways step follows, since SetPosition would discard it.
    eye.SetPosition(view.Point - gaze * Axis::Forward * view.Distance);
    eye.Translate(AngleAxis(_selectedRotationCorrection, Axis::Up) * Axis::Right * _selectedSideDistance);
}

}  // namespace Velmora
