/*
 * Turns the navigation components of a scene into one shared graph and answers queries on it: the
 * nearest, a random, a named or all tagged nodes, and paths laid out for walking. On creation a
 * component resolves its link names, moves its nodes to world space, and then either becomes the
 * graph of its host or hands its nodes to the one already there. Connections, tag lists and routes
 * all refer to nodes by their index in Nodes, so a change to that list has to renumber or reindex
 * them too.
 */
#include "game/location/navigation/UnitNavigation.h"

#include <algorithm>
#include <bit>

#include "core/types/Describe.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Random.h"

namespace Velmora::Navigation {
namespace {

using namespace Engine;

constexpr int c_tagCount = UnitNavigationTagNames::TagsCount;

bool HasBit(int32_t mask, int bit) {
    return (mask >> bit & 1) != 0;
}

// Connections run both ways and are held once, so connecting a pair again changes nothing.
void Connect(const List<Shared<Node>>& nodes, int32_t a, int32_t b) {
    if (!nodes[a]->Connections.Contains(b)) nodes[a]->Connections.Add(b);
    if (!nodes[b]->Connections.Contains(a)) nodes[b]->Connections.Add(a);
}

}  // namespace

DESCRIBE(UnitNavigation) {
    type.Base<Component>().FIELDS(Nodes);
}

Handle<UnitNavigation> UnitNavigation::Instance() {
    return PerHost<Handle<UnitNavigation>>();
}

// The order matters. Links become indices into this component's own list, and positions become
// world positions, before a merge can map either. MergeInto destroys the owner, so a merged graph
// must not go on to register itself.
void UnitNavigation::OnCreate() {
    ConnectLinks();
    ApplyAndResetTransform();
    if (const auto graph = Instance()) return MergeInto(*graph);
    PerHost<Handle<UnitNavigation>>() = this;
    IndexAllTags();
}

void UnitNavigation::ConnectLinks() {
    for (int32_t index = 0; index < Nodes.Count(); ++index) {
        for (const std::string& name : Nodes[index]->Links) {
            const int32_t other = FindNodeWithName(name);
            // An empty link name ends here as well, since FindNodeWithName gives -1 for it.
            if (other == -1) throw KeyNotFoundException("A navigation node links to the unknown node " + name);
            Connect(Nodes, index, other);
        }
    }
}

void UnitNavigation::ApplyAndResetTransform() {
    for (const auto& node : Nodes) {
        node->Position = Owner().TransformPoint(node->Position);
        node->Rotation = LookRotation(Owner().TransformDirection(node->Rotation * Axis::Forward));
    }
    // Reset only after the loop, which still needs the old transform to convert each node.
    Owner().SetPosition({});
    Owner().SetRotation({});
}

// The children change parents first, or they would go with the destroyed owner.
void UnitNavigation::MergeInto(UnitNavigation& graph) {
    graph.AddNodes(Nodes);
    while (Owner().ChildCount() > 0) Owner().Child(0).SetParent(&graph.Owner());
    Owner().Destroy();
}

void UnitNavigation::AddNodes(const List<Shared<Node>>& nodes) {
    // places maps each incoming index to its final one. With 5 own nodes and 3 incoming, of which
    // the second overlaps own node 2, places is {5, 2, 6}, and an incoming connection list {1, 2}
    // becomes {2, 6}. Incoming nodes are compared with the old nodes only, not with one another.
    const int32_t firstNew = Nodes.Count();
    int32_t nextNew = firstNew;
    const List<int32_t> places = nodes.Select([&](const Shared<Node>& node) {
        const int32_t overlapped = Nodes.FindIndex([&](const Shared<Node>& own) {
            return own->Contains(node->Position, node->Radius) || node->Contains(own->Position, own->Radius);
        });
        return overlapped >= 0 ? overlapped : nextNew++;
    });
    const auto connectionsOf = [&](int i) {
        return nodes[i]->Connections.Select([&](int32_t index) { return places[index]; });
    };

    // New nodes are appended in the order in which places numbered them, so each lands on its
    // index. Absorbing waits for the second loop because Connect writes to both ends, which must
    // exist by then.
    for (int i = 0; i < nodes.Count(); ++i) {
        if (places[i] < firstNew) continue;
        Nodes.Add(nodes[i]->Clone());
        Nodes.back()->Connections = connectionsOf(i);
        IndexTags(places[i], nodes[i]->Tags);
    }
    for (int i = 0; i < nodes.Count(); ++i) {
        if (places[i] < firstNew) Absorb(places[i], *nodes[i], connectionsOf(i));
    }
}

void UnitNavigation::Absorb(int32_t nodeIndex, const Node& other, const List<int32_t>& connections) {
    Node& node = *Nodes[nodeIndex];
    node.Radius = std::max(node.Radius, other.Radius);
    for (const int32_t neighbour : connections) Connect(Nodes, nodeIndex, neighbour);
    // Only tags that the node gains are indexed, or it would be listed twice under a shared one.
    // Own tags 0b011 and other tags 0b110 leave 0b100. This has to come before the tags are
    // joined.
    IndexTags(nodeIndex, other.Tags & ~node.Tags);
    node.Tags |= other.Tags;
}

void UnitNavigation::RemoveNode(int32_t nodeIndex) {
    Nodes.RemoveAt(nodeIndex);
    for (const auto& node : Nodes) {
        node->Connections.RemoveAll([&](int32_t index) { return index == nodeIndex; });
        // Later nodes have moved down by one: after node 3 is removed, 5 becomes 4 and 2 stays.
        // The tag lists have shifted likewise and are rebuilt.
        for (int32_t& index : node->Connections) index -= index > nodeIndex;
    }
    IndexAllTags();
}

void UnitNavigation::IndexAllTags() {
    _nodesByTag = {};
    for (int32_t index = 0; index < Nodes.Count(); ++index) IndexTags(index, Nodes[index]->Tags);
}

void UnitNavigation::IndexTags(int32_t nodeIndex, int32_t tags) {
    for (int bit = 0; bit < c_tagCount; ++bit) {
        if (HasBit(tags, bit)) _nodesByTag[bit].Add(nodeIndex);
    }
}

int32_t UnitNavigation::FindClosestNode(Vec3 position, int32_t allowedTags) const {
    int32_t closest = -1;
    float least = std::numeric_limits<float>::infinity();
    for (int32_t index = 0; index < Nodes.Count(); ++index) {
        const Vec3 way = Nodes[index]->Position - position;
        // Squared distances suffice for comparing. On a tie the lower index wins.
        if (!Nodes[index]->HasAnyOfTags(allowedTags) || glm::dot(way, way) >= least) continue;
        least = glm::dot(way, way);
        closest = index;
    }
    return closest;
}

int32_t UnitNavigation::FindRandomNodeWithTag(int32_t allowedTags, int32_t source) const {
    // Each entry of the allowed tag lists is equally likely, so a node with two allowed tags
    // counts twice. With lists of 3 and 2 entries, a draw of 4 passes the first and takes entry 1
    // of the second.
    int total = 0;
    for (int bit = 0; bit < c_tagCount; ++bit) total += HasBit(allowedTags, bit) ? _nodesByTag[bit].Count() : 0;

    // The second round serves a draw that fell on a tag which only the source has.
    int draw = Random::Range(0, total);
    for (int step = 0; step < 2 * c_tagCount; ++step) {
        if (!HasBit(allowedTags, step % c_tagCount)) continue;
        const List<int32_t>& tagged = _nodesByTag[step % c_tagCount];
        // Also passes over empty lists, which keeps the modulo below from dividing by zero.
        if (draw >= tagged.Count()) {
            draw -= tagged.Count();
            continue;
        }
        for (int i = 0; i < tagged.Count(); ++i) {
            if (const int32_t node = tagged[(draw + i) % tagged.Count()]; node != source) return node;
        }
    }
    return -1;
}

int32_t UnitNavigation::FindNodeWithName(std::string_view name) const {
    // Without the test, an empty name would match the first unnamed node.
    return name.empty() ? -1 : Nodes.FindIndex([&](const Shared<Node>& node) { return node->Name == name; });
}

List<int32_t> UnitNavigation::FindAllNodesWithTag(int32_t requiredTags, int32_t disallowedTags) const {
    // Zero has no lowest bit, and a negative mask holds bit 31, for which there is no list.
    if (requiredTags < 1) return {};
    // Every match is in the list of the lowest required tag, so only that one is filtered. For
    // 0b1100 it is the list of bit 2, tested for bit 3 as well.
    return _nodesByTag[std::countr_zero(uint32_t(requiredTags))].Where([&](int32_t index) {
        return Nodes[index]->HasTags(requiredTags) && !Nodes[index]->HasAnyOfTags(disallowedTags);
    });
}

Vec3 UnitNavigation::GetRandomPositionInsideNode(int32_t nodeIndex) const {
    const Node& node = *Nodes[nodeIndex];
    const Vec2 offset = Random::InsideUnitCircle() * node.Radius;
    return node.Position + Vec3(offset.x, 0, offset.y);
}

bool UnitNavigation::FindPath(Path& result, Vec3 startPosition, int32_t sourceIndex, int32_t targetIndex,
                              int32_t tagsMask) {
    if (!Nodes.HasIndex(sourceIndex) || !Nodes.HasIndex(targetIndex)) return false;
    const List<int32_t> route = _search.FindBackwards(Nodes, sourceIndex, targetIndex, tagsMask);
    if (route.empty()) return false;
    LayOut(result, route, startPosition);
    return true;
}

void UnitNavigation::LayOut(Path& path, const List<int32_t>& routeBackwards, Vec3 startPosition) const {
    List<Offset>& points = path.Offsets;
    points.clear();
    for (const int32_t index : routeBackwards) {
        points.Add({index, GetRandomPositionInsideNode(index), Nodes[index]->Rotation, 0, 0, Nodes[index]->Radius});
    }
    // The route runs from target to source, so the last point is the source until the reversal.
    points.back().Position = startPosition;
    std::ranges::reverse(points);

    path.Length = 0;
    // A point holds the length and direction of the leg that leaves it, and its distance from the
    // start. Legs of 3 and 4 give lengths 3, 4, 0 and distances 0, 3, 7.
    for (int i = 1; i < points.Count(); ++i) {
        const Vec3 leg = points[i].Position - points[i - 1].Position;
        points[i - 1].Length = glm::length(leg);
        points[i - 1].Rotation = LookRotation(Normalized(leg));
        path.Length += points[i - 1].Length;
        points[i].Distance = path.Length;
    }
    // No leg leaves the last point. Unless its node prescribes a rotation, it keeps that of the
    // final leg, so the unit does not turn on arrival.
    if (points.Count() > 1 && !Nodes[points.back().Node]->HasFlags(NodeFlags::HasRotation)) {
        points.back().Rotation = points[points.Count() - 2].Rotation;
    }
}

}  // namespace Velmora::Navigation
