/*
 * Finds the shortest way between two nodes over their connections. The open node with the lowest
 * estimate is closed, its neighbours are opened or improved, and this repeats until the target is
 * closed or nothing is open. The route is then read back from the target. Visits are indexed like
 * the nodes, so connections must be valid indices into the same list.
 */
#include "game/location/navigation/RouteSearch.h"

#include "game/location/navigation/Node.h"

namespace Velmora::Navigation {

List<int32_t> RouteSearch::FindBackwards(const List<Shared<Node>>& nodes, int32_t source, int32_t target,
                                         int32_t tagsMask) {
    const auto between = [&](int32_t a, int32_t b) { return glm::distance(nodes[a]->Position, nodes[b]->Position); };
    _visits.assign(nodes.size(), {});
    _openSlots.clear();
    _freeSlots.clear();
    Open(source);

    // When source and target are the same, the first close ends the loop and the route is that one
    // node.
    for (int32_t current = CloseBest(); current != target; current = CloseBest()) {
        if (current == -1) return {};
        for (const int32_t next : nodes[current]->Connections) {
            Visit& visit = _visits[next];
            // A closed node needs no second look, since the straight-line estimate never exceeds
            // the real remainder. The target must carry a tag of the mask too, and a mask of 0
            // admits no neighbour at all.
            if (visit.IsClosed || !nodes[next]->HasAnyOfTags(tagsMask)) continue;
            const float cost = _visits[current].Cost + between(current, next);
            if (!visit.IsReached) {
                Open(next);
            } else if (visit.Cost <= cost) {
                continue;
            }
            // Reached for a new node or a cheaper way. With 3 to the current node, 4 from there
            // and 5 straight to the target, the cost is 7 and the estimate 12.
            visit.CameFrom = current;
            visit.Cost = cost;
            visit.Estimate = cost + between(next, target);
        }
    }

    List<int32_t> route;
    // Only the source still has -1 here, which ends the walk back.
    for (int32_t node = target; node != -1; node = _visits[node].CameFrom) route.Add(node);
    return route;
}

void RouteSearch::Open(int32_t node) {
    _visits[node].IsReached = true;
    if (_freeSlots.empty()) return _openSlots.Add(node);
    _openSlots[_freeSlots.back()] = node;
    _freeSlots.pop_back();
}

int32_t RouteSearch::CloseBest() {
    int best = -1;
    for (int slot = 0; slot < _openSlots.Count(); ++slot) {
        const int32_t node = _openSlots[slot];
        if (node != -1 && (best == -1 || _visits[node].Estimate < _visits[_openSlots[best]].Estimate)) best = slot;
    }
    if (best == -1) return -1;
    _freeSlots.Add(best);
    _visits[_openSlots[best]].IsClosed = true;
    // Leaves a hole of -1 for `Open` to fill, so the other nodes keep their slots.
    return std::exchange(_openSlots[best], -1);
}

}  // namespace Velmora::Navigation
