#pragma once

#include "core/Core.h"
#include "engine/scene/Maths.h"

namespace Velmora::Navigation {

/// A point of a path.
struct Offset {
    /// -1 between nodes.
    int32_t Node = 0;
    Engine::Vec3 Position{};
    Engine::Quat Rotation{};
    /// From the start of the path.
    float Distance = 0;
    /// Of the leg that begins here.
    float Length = 0;
    float Radius = 0;
};

/// A walk in straight legs.
struct Path {
    List<Offset> Offsets;
    float Length = 0;

    /// False for a path without points. On a leg, the sample's `Distance` counts from the start of that leg.
    bool GetOffsetAt(float distance, Offset& offset) const;

    /// Moves the last point if it belongs to that node, else adds a leg.
    void ReplaceOrExtendAtEnd(Engine::Vec3 position, int32_t nodeIndex);
    /// Ends the path at `position`, in place of its last point of that node. The start is never cut.
    void ClipAtEnd(int32_t nodeIndex, Engine::Vec3 position);
    /// Ends the path early but keeps its lengths, so the walk takes as long as before: approaches are timed by that.
    void ClipAtDistance(float distance);
};

}  // namespace Velmora::Navigation
