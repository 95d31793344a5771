/*
 * Moves an object along a path from the navigation graph, frame by frame. A travel method has the
 * graph lay out the path, puts the object at its start and marks the offset as valid; each update
 * then either turns the object or advances it, until the end of the path raises the arrival
 * events. The variants that stop short or end elsewhere start an ordinary travel first and then
 * edit the end of the path.
 */
#include "game/location/navigation/UnitNavigator.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "game/location/navigation/UnitNavigation.h"

namespace Velmora::Navigation {
namespace {

using namespace Engine;

/// In degrees.
constexpr float c_facingTolerance = 0.5f;

// Needs a graph in use, since the handle is dereferenced unchecked.
UnitNavigation& Graph() {
    return *UnitNavigation::Instance();
}

Vec3 Ahead(const Offset& point, float distance) {
    return point.Position + point.Rotation * Axis::Forward * distance;
}

}  // namespace

DESCRIBE(UnitNavigator) {
    type.Base<Component>().FIELDS(RotationSpeed, AllowedTags, IgnoreTargetRotation, _movementSpeed);
}

void UnitNavigator::Raise(const NodeEvent& event) {
    event.Raise(this, _currentNode == -1 ? nullptr : Graph().Nodes[_currentNode]);
}

void UnitNavigator::SetMovementSpeed(float speed) {
    // The new speed is stored before the event, so listeners already read it.
    if (std::exchange(_movementSpeed, speed) != speed) Raise(OnMovementSpeedChanged);
}

void UnitNavigator::SetMovementSpeedForTravelTime(float duration) {
    // The whole path counts, not what is left of it: 6 units in 3 seconds give a speed of 2.
    if (_currentPath.Length > 0) SetMovementSpeed(_currentPath.Length / duration);
}

void UnitNavigator::RotateTo(Quat rotation, bool ignoreRotation) {
    IgnoreTargetRotation = ignoreRotation;
    _targetRotation = rotation;
}

void UnitNavigator::SetCurrentNode(int32_t nodeIndex) {
    if (_currentNode != -1) {
        // The leave event is raised before the index changes, because Raise passes the node that
        // is current at that moment.
        Graph().Nodes[_currentNode]->RemoveOccupant(this);
        Raise(OnLeaveNode);
    }
    _currentNode = nodeIndex;
    if (_currentNode != -1) {
        Graph().Nodes[_currentNode]->AddOccupant(this);
        Raise(OnEnterNode);
    }
}

void UnitNavigator::MoveToNode(int32_t nodeIndex) {
    SetCurrentNode(nodeIndex);
    SetPosition(Graph().GetRandomPositionInsideNode(nodeIndex));
}

float UnitNavigator::Progress() const {
    // A path without length counts as completed.
    return _currentPath.Length > 0 ? Clamp01(_pathOffset / _currentPath.Length) : 1;
}

void UnitNavigator::TravelFromTo(int32_t sourceIndex, int32_t targetIndex, bool ignoreTargetRotation) {
    IgnoreTargetRotation = ignoreTargetRotation;
    Raise(OnStartMoving);
    if (sourceIndex == targetIndex) {
        SetCurrentNode(sourceIndex);
        return Arrive();
    }
    // The way may lead over nodes with any tag; AllowedTags limits only where a travel sets out
    // and where it wanders to. Without a way, the invalid offset keeps OnUpdate from advancing.
    if (!Graph().FindPath(_currentPath, Position(), sourceIndex, targetIndex, UnitNavigationTagNames::All)) {
        _pathOffsetIsValid = false;
        return;
    }

    _currentPath.GetOffsetAt(0, _offset);
    SetPosition(_offset.Position);
    if (!IgnoreTargetRotation) SetRotation(_offset.Rotation);
    // The object already faces this way, so the first update walks instead of turning towards an
    // older target.
    _targetRotation = Rotation();
    _pathOffset = 0;
    SetCurrentNode(_offset.Node);
    _pathOffsetIsValid = true;
}

void UnitNavigator::TravelTo(int32_t targetIndex, bool ignoreTargetRotation) {
    if (_currentNode == -1) SetCurrentNode(Graph().FindClosestNode(Position(), AllowedTags));
    TravelFromTo(_currentNode, targetIndex, ignoreTargetRotation);
}

void UnitNavigator::TravelToTag(int32_t targetTag) {
    // Sets out from the nearest allowed node, even when a current node is set.
    const int32_t source = Graph().FindClosestNode(Position(), AllowedTags);
    const int32_t target = Graph().FindRandomNodeWithTag(targetTag, source);
    if (source != -1 && target != -1) TravelFromTo(source, target);
}

void UnitNavigator::TravelToOverridePosition(int32_t targetIndex, Vec3 position) {
    TravelTo(targetIndex);
    _currentPath.ReplaceOrExtendAtEnd(position, targetIndex);
}

void UnitNavigator::TravelToOverridePositionClip(int32_t targetIndex, Vec3 position, float clipDistance) {
    TravelToOverridePosition(targetIndex, position);
    if (Offset end; _currentPath.GetOffsetAt(_currentPath.Length - clipDistance, end)) {
        _currentPath.ClipAtEnd(targetIndex, end.Position);
    }
}

void UnitNavigator::TravelToOverridePositionBacktrack(int32_t targetIndex, Vec3 position, float backtrackDistance) {
    TravelToOverridePosition(targetIndex, position);
    // Taken before the clip, which changes the length. If the clipped path is shorter than wanted,
    // it is extended straight ahead by the difference.
    const float wanted = _currentPath.Length - backtrackDistance;
    Offset end;
    if (!_currentPath.GetOffsetAt(wanted, end)) return;
    _currentPath.ClipAtEnd(targetIndex, end.Position);
    if (wanted > _currentPath.Length) {
        _currentPath.ReplaceOrExtendAtEnd(Ahead(end, wanted - _currentPath.Length), targetIndex);
    }
}

void UnitNavigator::TravelToBacktrackPosition(int32_t targetIndex, float distance) {
    TravelTo(targetIndex);
    // A distance beyond the whole path ends it at its start.
    if (Offset end; _currentPath.GetOffsetAt(std::max(0.f, _currentPath.Length - distance), end)) {
        _currentPath.ClipAtEnd(end.Node, end.Position);
    }
}

void UnitNavigator::Backtrack(float distance) {
    const float remaining = _currentPath.Length - distance;
    // On a path of 10, a distance of 4 leaves 6.
    if (remaining > 0) return ClipAtDistance(remaining);

    Offset start;
    if (remaining == 0 || !_currentPath.GetOffsetAt(remaining, start)) return;
    _currentPath.ClipAtEnd(start.Node, start.Position);
    if (distance > _currentPath.Length) {
        _currentPath.ReplaceOrExtendAtEnd(Ahead(start, distance - _currentPath.Length), _offset.Node);
    }
}

void UnitNavigator::OnUpdate() {
    // Turning takes the whole frame, even the one in which it finishes, so walking resumes with
    // the next update.
    if (!Turn() && _pathOffsetIsValid && _pathOffset < _currentPath.Length) Advance();
}

bool UnitNavigator::Turn() {
    if (IgnoreTargetRotation || !_targetRotation || Angle(Rotation(), *_targetRotation) <= c_facingTolerance) {
        return false;
    }
    const Quat turned = RotateTowards(Rotation(), *_targetRotation, RotationSpeed * Time::Delta());
    // Snaps to the target once within tolerance. At 360 degrees a second, a frame of 0.02 seconds
    // turns by up to 7.2 degrees.
    SetRotation(Angle(turned, *_targetRotation) <= c_facingTolerance ? *_targetRotation : turned);
    return true;
}

void UnitNavigator::Advance() {
    // The clamp makes the offset end exactly at the length, which stops further advances and so
    // keeps the arrival from being raised again.
    _pathOffset = Clamp(_pathOffset + _movementSpeed * Time::Delta(), 0, _currentPath.Length);
    _currentPath.GetOffsetAt(_pathOffset, _offset);
    SetPosition(_offset.Position);
    // Only sets the target; the next update does the turning.
    if (!IgnoreTargetRotation) _targetRotation = _offset.Rotation;
    SetCurrentNode(_offset.Node);
    // Comes last, because a listener may start a travel in here that replaces the path and the
    // offset.
    if (_pathOffset >= _currentPath.Length) Arrive();
}

void UnitNavigator::Arrive() {
    Raise(OnEndMoving);
    Raise(DestinationReached);
}

DESCRIBE(UnitNavigatorRandomTarget) {
    type.Base<Component>();
}

void UnitNavigatorRandomTarget::OnStart() {
    GetComponent<UnitNavigator>()->DestinationReached.Add(this, [](const Handle<UnitNavigator>& unit, const auto&) {
        // A travel to the node it starts from also raises this event, and an earlier path that is
        // still unfinished then goes on. TravelToTag excludes its source, so the new travel cannot
        // arrive inside this call.
        if (!unit->HasValidPath() || unit->Progress() >= 1) unit->TravelToTag(unit->AllowedTags);
    });
}

}  // namespace Velmora::Navigation
