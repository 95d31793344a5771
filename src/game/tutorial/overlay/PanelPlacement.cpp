#include "game/tutorial/overlay/PanelPlacement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/ui/Widget.h"
#include "game/tutorial/overlay/FTUEControl.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr Vec2 c_designResolution{1920, 1080};
/// Between the panel and what it keeps clear of.
constexpr float c_clearance = 16;

/// An empty column places nothing; a name that is no direction fails the step.
Vec2 DirectionOf(std::string_view anchor) {
    if (anchor.empty()) return Vec2(0);
    switch (ParseEnum<AnchorDirection>(anchor)) {
        case AnchorDirection::Top: return {0, 1};
        case AnchorDirection::Bottom: return {0, -1};
        case AnchorDirection::Left: return {-1, 0};
        case AnchorDirection::Right: return {1, 0};
        default: return Vec2(0);
    }
}

Rect PanelAt(Vec2 middle, Vec2 size) {
    return Rect::FromCorners(middle - size / 2.0f, middle + size / 2.0f);
}

/// Of the places where the panel lies level with the wished one or against an edge of an obstacle, on each axis, the
/// nearest that covers no obstacle; the wished one when all do.
Vec2 ClearOf(Vec2 wished, Vec2 panelSize, const Rect& screen, const std::vector<Rect>& obstacles) {
    const Vec2 room = glm::max((screen.Size() - panelSize) / 2.0f, Vec2(0));
    const Vec2 half = panelSize / 2.0f + c_clearance;
    std::vector<float> xs{wished.x}, ys{wished.y};
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.Min().x - half.x, obstacle.Max().x + half.x});
        ys.insert(ys.end(), {obstacle.Min().y - half.y, obstacle.Max().y + half.y});
    }

    Vec2 nearest = wished;
    float least = std::numeric_limits<float>::infinity();
    for (const float x : xs) {
        for (const float y : ys) {
            const Vec2 middle = glm::clamp(Vec2(x, y), screen.Center() - room, screen.Center() + room);
            const Rect panel = PanelAt(middle, panelSize);
            if (std::ranges::any_of(obstacles, [&](const Rect& each) { return panel.Overlaps(each); })) continue;
            if (const float distance = glm::distance(middle, wished); distance < least) {
                least = distance;
                nearest = middle;
            }
        }
    }
    return nearest;
}

}  // namespace

Vec2 PlaceFTUEPanel(const Model::FTUE& step, Vec2 panelSize, const Rect& screen, const Optional<Rect>& reference,
                    std::span<const Rect> keepClear) {
    const std::string_view anchors[] = {step.AnchorHorizontal, step.AnchorVertical};
    const Vec2 gap = Vec2(step.OffsetHorizontal, step.OffsetVertical) / 100.0f * c_designResolution;
    const Vec2 room = glm::max((screen.Size() - panelSize) / 2.0f, Vec2(0));

    // Each column places only its own coordinate. One that names an edge of the other axis leaves it centred, or level
    // with the widget.
    Vec2 fromMiddle(0);
    for (const int axis : {0, 1}) {
        const Vec2 direction = DirectionOf(anchors[axis]);
        if (direction == Vec2(0)) continue;
        const float level = reference ? reference->Center()[axis] - screen.Center()[axis] : 0;
        if (direction[axis] == 0) {
            fromMiddle[axis] = level;
        } else if (reference) {
            fromMiddle[axis] = level + direction[axis] * ((reference->Size()[axis] + panelSize[axis]) / 2 + gap[axis]);
        } else {
            fromMiddle[axis] = direction[axis] * (room[axis] - gap[axis]);
        }
    }
    std::vector<Rect> obstacles(keepClear.begin(), keepClear.end());
    if (reference) obstacles.push_back(*reference);
    std::erase_if(obstacles, [](const Rect& each) { return each.IsEmpty(); });
    return ClearOf(screen.Center() + glm::clamp(fromMiddle, -room, room), panelSize, screen, obstacles);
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
