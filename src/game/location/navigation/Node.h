#pragma once

#include "core/Core.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Maths.h"

namespace Velmora::Navigation {

class CameraSpline;
class UnitNavigator;

enum class NodeFlags : int32_t { None = 0, HasRadius = 1, HasRotation = 2, Default = 1, All = 0x7FFFFFFF };
ENUM_NAMES(NodeFlags, None, HasRadius, HasRotation, Default, All);

/// From where a camera looks at whoever stands on a node.
struct NodeCamera {
    static void Describe(TypeBuilder<NodeCamera>& type);

    Handle<CameraSpline> Spline;
    /// Of a point of the spline.
    std::string Name;

    /// Whether the next two replace the camera's own.
    bool FocusOverride = false;
    float FocusDuration = 0.8f;
    Engine::Curve FocusEasing = Engine::Curve::EaseInOut(0, 0, 1, 1);
};

/// A disc on which a unit can stand.
struct Node {
    static void Describe(TypeBuilder<Node>& type);

    /// Scene files give them by name.
    int32_t Tags = 0;
    std::string Name;
    /// In a battle, the place within its team, from 1, of the unit that takes this node.
    int32_t CharacterIndex = 0;
    Engine::Vec3 Position;
    Engine::Quat Rotation;
    float Radius = 0;
    NodeFlags Flags = NodeFlags::Default;
    NodeCamera Camera;
    /// The indices of the nodes that can be reached from here.
    List<int32_t> Connections;
    /// For scene files: the names of nodes to connect with, both ways.
    List<std::string> Links;
    List<Handle<UnitNavigator>> Occupants;

    /// Whether the whole circle lies inside.
    bool Contains(Engine::Vec3 position, float radius = 0) const;
    bool HasTags(int32_t mask) const { return (Tags & mask) == mask; }
    bool HasAnyOfTags(int32_t mask) const { return (Tags & mask) != 0; }
    bool HasFlags(NodeFlags mask) const { return (int32_t(Flags) & int32_t(mask)) == int32_t(mask); }

    void AddOccupant(Handle<UnitNavigator> navigator) { Occupants.Add(std::move(navigator)); }
    void RemoveOccupant(const Handle<UnitNavigator>& navigator) { Occupants.Remove(navigator); }

    /// Without its name, character index, focus settings and occupants.
    Shared<Node> Clone() const;
};

}  // namespace Velmora::Navigation
