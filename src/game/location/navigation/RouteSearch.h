#pragma once

#include "core/Core.h"

namespace Velmora::Navigation {

struct Node;

/// An A* search by straight-line distance. It keeps its memory from one search to the next.
class RouteSearch {
public:
    /// The nodes from the target back to the source; empty when there is no way. The source needs no tag of the mask.
    List<int32_t> FindBackwards(const List<Shared<Node>>& nodes, int32_t source, int32_t target, int32_t tagsMask);

private:
    struct Visit {
        int32_t CameFrom = -1;
        float Cost = 0;
        float Estimate = 0;
        bool IsReached = false;
        bool IsClosed = false;
    };

    void Open(int32_t node);
    /// -1 when no node is open.
    int32_t CloseBest();

    List<Visit> _visits;
    /// Of equally good nodes the one in the lowest slot goes first, and a newcomer takes the slot freed last.
    List<int32_t> _openSlots;
    List<int32_t> _freeSlots;
};

}  // namespace Velmora::Navigation
