#include "game/tutorial/overlay/PanelPlacement.h"

#include <algorithm>
#include <array>

#include "engine/ui/Widget.h"
#include "game/tutorial/overlay/FTUEControl.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

namespace {

struct Direction {
    /// Into the parent from the edge that it names.
    Vec2 FromEdge;
    /// Out of a widget on the side that it names.
    Vec2 FromWidget;
};

/// Empty where the column places nothing; a name that is no direction fails the step.
Optional<Direction> DirectionOf(std::string_view anchor) {
    if (anchor.empty()) return {};
    switch (ParseEnumName<AnchorDirection>(anchor)) {
        case AnchorDirection::Top: return Direction{{0, -1}, {0, 1}};
        case AnchorDirection::Left: return Direction{{1, 0}, {-1, 0}};
        case AnchorDirection::Right: return Direction{{-1, 0}, {1, 0}};
        case AnchorDirection::Bottom: return Direction{{0, 1}, {0, -1}};
        default: return {};
    }
}

Rect PanelAt(Vec2 middle, Vec2 size) {
    return Rect::FromCorners(middle - size / 2.0f, middle + size / 2.0f);
}

/// The columns in the order of the axes, each with the gap that its offset gives along its own axis.
std::array<std::pair<Optional<Direction>, float>, 2> ColumnsOf(const Model::FTUE& step, Vec2 designResolution) {
    return {{{DirectionOf(step.AnchorHorizontal), float(step.OffsetHorizontal) / 100 * designResolution.x},
             {DirectionOf(step.AnchorVertical), float(step.OffsetVertical) / 100 * designResolution.y}}};
}

float SignOf(float value) {
    return value < 0 ? -1.f : 1.f;
}

}  // namespace

Vec2 PlaceFTUEPanelAtEdges(const Model::FTUE& step, const FTUEPanelSizes& sizes) {
    Vec2 placed(0);
    const auto columns = ColumnsOf(step, sizes.DesignResolution);
    for (const int axis : {0, 1}) {
        const auto& [direction, gap] = columns[axis];
        if (!direction) continue;
        // The edge's middle, and from it inwards by half the background and the gap.
        const Vec2 edge = -direction->FromEdge * sizes.Parent / 2.0f;
        placed[axis] = (edge + direction->FromEdge * (sizes.Background / 2.0f + gap))[axis];
    }
    return placed;
}

Optional<Vec2> PlaceFTUEPanelBeside(const Model::FTUE& step, const FTUEPanelSizes& sizes, const Rect& reference) {
    const Vec2 limit = sizes.DesignResolution / 2.0f - sizes.Content / 2.0f;
    const Vec2 level = reference.Center();
    Optional<Vec2> placed;
    const auto columns = ColumnsOf(step, sizes.DesignResolution);
    for (const int axis : {0, 1}) {
        const auto& [direction, gap] = columns[axis];
        if (!direction) continue;
        const Vec2 side = direction->FromWidget;
        const int along = side.x != 0 ? 0 : 1, across = 1 - along;
        Vec2 middle;
        // Off the side, but no further than the bound, where it goes onto that bound on its own side.
        const float off = level[along] + side[along] * ((reference.Size()[along] + sizes.Content[along]) / 2 + gap);
        middle[along] = std::abs(off) < limit[along] ? off : side[along] * limit[along];
        // Across it, level with the widget, unless that lies beyond the bound.
        middle[across] =
            std::abs(level[across]) > limit[across] ? limit[across] * SignOf(level[across]) : level[across];
        if (!placed) placed = Vec2(0);
        (*placed)[axis] = middle[axis];
    }
    return placed;
}

Optional<Vec2> PointerSide(const Rect& target, Vec2 pointerSize, const Rect& screen, std::span<const Rect> keepClear) {
    const auto covers = [&](const Rect& pointer) {
        return std::ranges::any_of(
            keepClear, [&](const Rect& each) { return !each.Contains(target.Center()) && pointer.Overlaps(each); });
    };
    for (const Vec2& side : {Vec2(0, 1), Vec2(1, 0), Vec2(-1, 0), Vec2(0, -1)}) {
        const Vec2 size = side.x == 0 ? pointerSize : Vec2(pointerSize.y, pointerSize.x);
        const Rect pointer = PanelAt(target.Center() + side * (target.Size() + size) / 2.0f, size);
        const bool isOnScreen = glm::max(pointer.Min(), screen.Min()) == pointer.Min() &&
                                glm::min(pointer.Max(), screen.Max()) == pointer.Max();
        if (isOnScreen && !covers(pointer)) return side;
    }
    return {};
}

Rect RectWithin(const Widget& frame, const Widget& widget) {
    return RectWithin(frame, widget.ScreenRect());
}

Rect RectWithin(const Widget& frame, const Rect& pixels) {
    const Vec2 min = frame.ScreenToLocal(pixels.Min()).value_or(Vec2(0));
    const Vec2 max = frame.ScreenToLocal(pixels.Max()).value_or(Vec2(0));
    return Rect::FromCorners(min, max);
}

}  // namespace Velmora
