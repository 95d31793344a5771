/*
 * Works out where the camera is and where it looks at a given time. The time selects a section and
 * the seconds spent in it; PathOf supplies that section's own copy of the spline, made when first
 * asked for; the easings then turn the share of time into a share of the way and of the turn. Even
 * the const queries may therefore spawn a path, which the destructor removes.
 */
#include "game/combat/camera/CameraMove.h"

#include "engine/scene/Instantiate.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/UnitNavigation.h"

namespace Velmora::Combat {

using namespace Engine;
using Navigation::CameraPose;
using Navigation::CameraSpline;
using Navigation::ControlPoint;
using Navigation::UnitNavigation;

namespace {

/// What takes no time is over at once.
float Progress(float elapsed, float duration) {
    return duration > 0 ? Clamp01(elapsed / duration) : 1;
}

}  // namespace

// The list gets its full size of empty handles at once, since PathOf indexes it by section.
CameraMove::CameraMove(const CameraData& data, Optional<Subjects> subjects)
    : _data(data), _subjects(std::move(subjects)), _paths(data.Sections.Count()) {}

CameraMove::~CameraMove() {
    for (const Handle<CameraSpline>& path : _paths) {
        if (path) path->Owner().Destroy();
    }
}

Handle<CameraSpline> CameraMove::SpawnSpline(const CameraSection& section) const {
    const Handle<SceneObject> origin = Subject(section.Translation);
    if (!origin) {
        const Handle<UnitNavigation> graph = UnitNavigation::Instance();
        return Instantiate(section.Spline, graph ? &graph->Owner() : nullptr);
    }
    const Handle<SceneObject> other = origin == _subjects->User ? _subjects->Target : _subjects->User;
    // A unit that targets itself gives no direction to look along, so the path keeps its drawn
    // orientation.
    const Quat facing = origin == other ? glm::identity<Quat>() : LookRotation(other->Position() - origin->Position());
    // The path is drawn about the unit, with z towards the other one.
    const SceneObject& drawn = section.Spline->Owner();
    // With a unit at (10, 0, 5) and no turn, a path drawn at (0, 2, -3) is placed at (10, 2, 2).
    return Instantiate(section.Spline, origin->Position() + facing * drawn.LocalPosition(),
                       facing * drawn.LocalRotation());
}

const CameraSpline& CameraMove::PathOf(const CameraSection& section) const {
    // The index comes from the section's address, so the argument must be the element of
    // _data.Sections itself and never a copy.
    Handle<CameraSpline>& path = _paths[&section - _data.Sections.data()];
    if (!path) path = SpawnSpline(section);
    return *path;
}

Handle<SceneObject> CameraMove::Subject(CameraTarget which) const {
    if (!_subjects || which == CameraTarget::None) return {};
    return which == CameraTarget::User ? _subjects->User : _subjects->Target;
}

CameraPose CameraMove::Evaluate(float time) const {
    const CameraData::Place place = _data.FindCameraSection(time);
    const CameraSection& section = *place.Section;
    const CameraSpline& path = PathOf(section);
    const float way = section.PositionEasing.Evaluate(Progress(place.Elapsed, section.Duration));
    const Vec3 position = path.GetPosition(way * path.TotalDistance());
    return {position, EvaluateRotation(place, position)};
}

Quat CameraMove::EvaluateRotation(const CameraData::Place& place, Vec3 position) const {
    const CameraSection& section = *place.Section;
    const CameraSpline& path = PathOf(section);
    // Without subjects there is nobody to turn to, so FocusTime and RotationEasing play no part.
    if (!_subjects) return path.GetRotation(Progress(place.Elapsed, section.Duration) * path.TotalDistance());

    const float turn = section.RotationEasing.Evaluate(Progress(place.Elapsed, section.FocusTime));
    const Handle<SceneObject> focus = Subject(section.Target);
    if (!focus) return path.GetRotation(turn * path.TotalDistance());

    const Quat look = LookRotation(focus->Position() + section.FocusOffset - position);
    // The look is worked out anew from the current position, so it follows as the camera travels.
    // With a FocusTime of 2, one second in gives the easing 0.5; with 0 the camera faces the focus
    // from the start.
    return section.FocusTime > 0 ? Slerp(section.Spline->ControlPoints.front().Rotation, look, turn) : look;
}

bool CameraMove::HasSplineControlPoint(const std::string& name) const {
    return _data.Sections.Any([&](const CameraSection& section) {
        return section.Spline->ControlPoints.Any([&](const ControlPoint& point) { return point.Name == name; });
    });
}

bool CameraMove::PassedControlPoint(const std::string& name, float time) const {
    const auto [section, elapsed] = _data.FindCameraSection(time);
    const CameraSpline& path = PathOf(*section);
    // A name missing from this path yields NaN, which compares as false, so the point counts as
    // not passed.
    return path.FindDistanceByName(name) < Progress(elapsed, section->Duration) * path.TotalDistance();
}

}  // namespace Velmora::Combat
