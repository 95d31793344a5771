/*
 * Chooses a window's bounds from the free areas, the frame and the place it was left in. It first
 * picks an area and a wished place, then fits the size, and last the position, which depends on
 * the fitted size.
 */
#include "engine/platform/WindowPlacement.h"

#include <glm/common.hpp>

namespace Engine {
namespace {

constexpr WindowFrame c_untoldFrame{{0, 40}, {0, 0}};

int OverlapArea(const WindowBounds& a, const WindowBounds& b) {
    const glm::ivec2 low = glm::max(a.Position, b.Position);
    const glm::ivec2 high = glm::min(a.Position + a.Size, b.Position + b.Size);
    // Areas that lie apart give negative differences, and two of those would multiply to a
    // positive overlap.
    const glm::ivec2 overlap = glm::max(high - low, glm::ivec2(0));
    return overlap.x * overlap.y;
}

WindowBounds Inside(const WindowBounds& area, const WindowFrame& frame) {
    return {area.Position + frame.TopLeft, area.Size - frame.TopLeft - frame.BottomRight};
}

}  // namespace

WindowBounds PlaceWindow(const std::optional<WindowBounds>& remembered, std::span<const WindowBounds> freeAreas,
                         const std::optional<WindowFrame>& told, glm::ivec2 minimum) {
    if (freeAreas.empty()) return {{}, glm::max(remembered ? remembered->Size : minimum, minimum)};

    const WindowFrame& frame = told ? *told : c_untoldFrame;
    WindowBounds area = Inside(freeAreas.front(), frame);
    WindowBounds window = area;
    if (remembered) {
        // A window of 800 x 600 needs more than 240000 of its 480000 units on one area; exactly
        // half is not enough.
        for (const WindowBounds& free : freeAreas) {
            // A screen taken away since, or a window dragged nearly off, does not leave the window out of sight.
            if (2 * OverlapArea(*remembered, free) > remembered->Size.x * remembered->Size.y) {
                area = Inside(free, frame);
                window = *remembered;
                break;
            }
        }
    }
    // The minimum is applied last, so it wins even over an area that is smaller.
    window.Size = glm::max(glm::min(window.Size, area.Size), minimum);
    // The inner `max` keeps the upper limit from falling below the lower one; a window larger than
    // its area then starts at the area's top left.
    window.Position = glm::clamp(window.Position, area.Position, area.Position + glm::max(area.Size - window.Size, 0));
    return window;
}

}  // namespace Engine
