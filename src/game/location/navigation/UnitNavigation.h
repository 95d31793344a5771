#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/location/navigation/Node.h"
#include "game/location/navigation/Path.h"
#include "game/location/navigation/RouteSearch.h"
#include "game/location/navigation/UnitNavigationTags.h"

namespace Velmora::Navigation {

/// The graph along which the characters of a street or a battle walk. Its nodes are authored relative to its object and
/// are in world space once it is created. A second graph merges into the one in use, and goes.
class UnitNavigation final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnitNavigation>& type);

    /// The graph in use; empty once its scene has gone.
    static Handle<UnitNavigation> Instance();

    /// A node's index is its identity.
    List<Shared<Node>> Nodes;

    /// Empty for -1.
    Shared<Node> NodeOrNone(int32_t nodeIndex) const { return nodeIndex == -1 ? nullptr : Nodes[nodeIndex]; }

    /// A node that lies within an existing one, or around it, becomes one with it.
    void AddNodes(const List<Shared<Node>>& nodes);
    void RemoveNode(int32_t nodeIndex);

    // These give -1 when no node qualifies.
    int32_t FindClosestNode(Engine::Vec3 position, int32_t allowedTags) const;
    /// Any but `source`.
    int32_t FindRandomNodeWithTag(int32_t allowedTags, int32_t source) const;
    int32_t FindNodeWithName(std::string_view name) const;

    /// Those with all of the required tags and none of the others.
    List<int32_t> FindAllNodesWithTag(int32_t requiredTags, int32_t disallowedTags = 0) const;
    Engine::Vec3 GetRandomPositionInsideNode(int32_t nodeIndex) const;

    /// The shortest way over nodes that have a tag of the mask, through a random point of each. When there is none,
    /// `result` stays as it is.
    bool FindPath(Path& result, Engine::Vec3 startPosition, int32_t sourceIndex, int32_t targetIndex, int32_t tagsMask);

private:
    void OnCreate() override;
    void ConnectLinks();
    void ApplyAndResetTransform();
    void MergeInto(UnitNavigation& graph);
    void Absorb(int32_t nodeIndex, const Node& other, const List<int32_t>& connections);
    void IndexAllTags();
    void IndexTags(int32_t nodeIndex, int32_t tags);
    void LayOut(Path& path, const List<int32_t>& routeBackwards, Engine::Vec3 startPosition) const;

    /// By the tag's bit.
    std::array<List<int32_t>, UnitNavigationTagNames::TagsCount> _nodesByTag;
    RouteSearch _search;
};

}  // namespace Velmora::Navigation
