#pragma once

#include "engine/scene/Component.h"
#include "game/location/navigation/Path.h"

namespace Velmora::Navigation {

struct Node;

/// Walks its object along the graph in use, stopping at each corner to turn. A listener may start the next travel.
class UnitNavigator final : public Engine::Component {
public:
    /// The node is empty while the navigator is on none.
    using NodeEvent = Event<Handle<UnitNavigator>, Shared<Node>>;

    static void Describe(TypeBuilder<UnitNavigator>& type);

    /// In degrees a second.
    float RotationSpeed = 360;
    /// The nodes from which it may set out when it is on none, and to which it wanders.
    int32_t AllowedTags = 0x7FFFFFFF;
    /// It then never turns by itself.
    bool IgnoreTargetRotation = false;

    NodeEvent OnMovementSpeedChanged;
    NodeEvent OnStartMoving;
    /// On arrival, in this order.
    NodeEvent OnEndMoving;
    NodeEvent DestinationReached;
    /// Both are raised in every frame of walking within a node.
    NodeEvent OnLeaveNode;
    NodeEvent OnEnterNode;

    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float speed);
    void SetMovementSpeedForTravelTime(float duration);

    Engine::Vec3 Position() const { return Owner().Position(); }
    void SetPosition(Engine::Vec3 position) { Owner().SetPosition(position); }
    Engine::Quat Rotation() const { return Owner().Rotation(); }
    void SetRotation(Engine::Quat rotation) { Owner().SetRotation(rotation); }
    void RotateTo(Engine::Quat rotation, bool ignoreRotation = false);

    /// -1 for none.
    int32_t CurrentNode() const { return _currentNode; }
    void SetCurrentNode(int32_t nodeIndex);
    /// Jumps to a random point of the node.
    void MoveToNode(int32_t nodeIndex);

    const Path& CurrentPath() const { return _currentPath; }
    float PathOffset() const { return _pathOffset; }
    bool HasValidPath() const { return _pathOffsetIsValid; }
    /// From 0 to 1.
    float Progress() const;

    /// A travel to the node that it starts from arrives inside the call; one that finds no way never arrives.
    void TravelFromTo(int32_t sourceIndex, int32_t targetIndex, bool ignoreTargetRotation = false);
    void TravelTo(int32_t targetIndex, bool ignoreTargetRotation = false);
    /// To a random other node with one of those tags.
    void TravelToTag(int32_t targetTag);
    void TravelToOverridePosition(int32_t targetIndex, Engine::Vec3 position);

    // Travels that stop short of their end.
    void TravelToOverridePositionClip(int32_t targetIndex, Engine::Vec3 position, float clipDistance);
    void TravelToOverridePositionBacktrack(int32_t targetIndex, Engine::Vec3 position, float backtrackDistance);
    void TravelToBacktrackPosition(int32_t targetIndex, float distance);

    /// Ends the present travel that far short of its end.
    void Backtrack(float distance);
    void ClipAtDistance(float distance) { _currentPath.ClipAtDistance(distance); }

private:
    void OnUpdate() override;
    /// False when it already faces the right way.
    bool Turn();
    void Advance();
    void Arrive();
    void Raise(const NodeEvent& event);

    float _movementSpeed = 2;
    Path _currentPath;
    bool _pathOffsetIsValid = false;
    float _pathOffset = 0;
    Offset _offset;
    /// Absent until it is first told where to face.
    std::optional<Engine::Quat> _targetRotation;
    int32_t _currentNode = -1;
};

/// Sends the navigator beside it on to a random node whenever it arrives. Something else starts the first travel.
class UnitNavigatorRandomTarget final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnitNavigatorRandomTarget>& type);

private:
    void OnStart() override;
};

}  // namespace Velmora::Navigation
