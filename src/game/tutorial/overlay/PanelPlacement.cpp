#include "game/tutorial/overlay/PanelPlacement.h"

#include "engine/ui/Widget.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr Vec2 c_designResolution{1920, 1080};

int SignOf(std::string_view direction) {
    if (direction == "Top" || direction == "Right") return 1;
    return direction == "Bottom" || direction == "Left" ? -1 : 0;
}

}  // namespace

Vec2 PlaceFTUEPanel(const Model::FTUE& step, Vec2 panelSize, const Rect& screen, const Optional<Rect>& reference) {
    const Vec2 side(SignOf(step.AnchorHorizontal), SignOf(step.AnchorVertical));
    const Vec2 gap = Vec2(step.OffsetHorizontal, step.OffsetVertical) / 100.0f * c_designResolution;
    const Vec2 room = glm::max((screen.Size() - panelSize) / 2.0f, Vec2(0));

    Vec2 fromMiddle = side * (room - gap);
    if (reference) {
        fromMiddle = glm::abs(side) * (reference->Center() - screen.Center()) +
                     side * ((reference->Size() + panelSize) / 2.0f + gap);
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
