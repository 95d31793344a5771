#include "game/tutorial/overlay/PanelPlacement.h"

#include "engine/ui/Widget.h"
#include "game/tutorial/overlay/FTUEControl.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr Vec2 c_designResolution{1920, 1080};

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

}  // namespace

Vec2 PlaceFTUEPanel(const Model::FTUE& step, Vec2 panelSize, const Rect& screen, const Optional<Rect>& reference) {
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
    return screen.Center() + glm::clamp(fromMiddle, -room, room);
}

Rect RectWithin(const Widget& frame, const Widget& widget) {
    const Rect pixels = widget.ScreenRect();
    const Vec2 min = frame.ScreenToLocal(pixels.Min()).value_or(Vec2(0));
    const Vec2 max = frame.ScreenToLocal(pixels.Max()).value_or(Vec2(0));
    return Rect::FromCorners(min, max);
}

}  // namespace Velmora
