#pragma once

#include <memory>

#include "core/List.h"
#include "core/Shared.h"

namespace Velmora::Model {

class ISkill;

/// Skills reach one another in circles, through proxy and granted skills. So everything loaded for one skill lives and
/// dies together, and the links within that graph are plain pointers.
struct SkillGraphNode {
    /// Empty for a node that was made by hand; whoever made it keeps it alive.
    std::weak_ptr<const void> Graph;
};

/// A pointer to a skill or status that keeps its whole graph alive. Take one to hold a node beyond the current call.
template <std::derived_from<SkillGraphNode> Node>
Shared<Node> Retain(Node& node) {
    return Shared<Node>(std::shared_ptr<Node>(node.Graph.lock(), &node));
}

/// The skills that a recursive walk of a graph is inside, outermost first.
struct SkillChain {
    List<const ISkill*> Skills;

    /// The chain inside `skill`. Throws when the walk has come round to it again.
    SkillChain Enter(const ISkill& skill) const;
};

}  // namespace Velmora::Model
