/*
 * Converts navigation nodes to and from scene data, tests positions against them and copies them.
 * Tags are a bit mask in memory but a list of names in the data, so they pass through a pair of
 * functions instead of being described as a plain field.
 */
#include "game/location/navigation/Node.h"

#include "core/types/Describe.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/UnitNavigationTags.h"

namespace Velmora::Navigation {
namespace {

List<std::string> TagNamesOf(const Node& node) {
    return UnitNavigationTagNames::Instance()->MaskToTagsList(node.Tags);
}

void SetTagNames(Node& node, const List<std::string>& names) {
    // Checks all the names before it writes, so an unknown one throws and leaves the node's tags
    // unchanged.
    for (const std::string& name : names) {
        if (UnitNavigationTagNames::Instance()->FindTag(name) < 0) throw ArgumentException("Unknown tag " + name);
    }
    node.Tags = UnitNavigationTags::GetMask(names);
}

}  // namespace

DESCRIBE(NodeCamera) {
    type.FIELDS(Spline, Name, FocusOverride, FocusDuration, FocusEasing);
}

DESCRIBE(Node) {
    type.Property("Tags", &TagNamesOf, &SetTagNames);
    type.FIELDS(Name, CharacterIndex, Position, Rotation, Radius, Flags, Camera, Connections, Links);
}

bool Node::Contains(Engine::Vec3 position, float radius) const {
    // A circle that touches the edge from inside still counts: in a node of radius 2, a circle of
    // 0.5 fits at distance 1.5, but not at 1.6.
    return glm::distance(position, Position) - Radius + radius <= std::numeric_limits<float>::denorm_min();
}

Shared<Node> Node::Clone() const {
    const auto clone = New<Node>();
    clone->Tags = Tags;
    clone->Position = Position;
    clone->Rotation = Rotation;
    clone->Radius = Radius;
    clone->Flags = Flags;
    // These are indices, so the copy is meaningful only with the same list of nodes. `Links` are
    // not copied.
    clone->Connections = Connections;
    clone->Camera.Spline = Camera.Spline;
    clone->Camera.Name = Camera.Name;
    return clone;
}

}  // namespace Velmora::Navigation
