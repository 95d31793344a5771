#pragma once

#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

#include <glm/vec2.hpp>

namespace Engine {

/// A window's drawing area on the desktop, in screen coordinates, its frame left out.
struct WindowBounds {
    glm::ivec2 Position{};
    glm::ivec2 Size{};

    bool operator==(const WindowBounds&) const = default;
};

/// What the desktop draws around a window: a title bar, borders.
struct WindowFrame {
    glm::ivec2 TopLeft{};
    glm::ivec2 BottomRight{};

    bool operator==(const WindowFrame&) const = default;
};

/// Where a window opens. It opens where it was left while most of that still lies on one of the screens' free
/// areas, moved and shrunk as little as fits it there with its frame; otherwise it fills the first screen's free area
/// with its frame. Never smaller than `minimum`. A desktop tells the frame only once it has taken the window in, so
/// until then, with no `frame`, room is left for a title bar as tall as most.
WindowBounds PlaceWindow(const std::optional<WindowBounds>& remembered, std::span<const WindowBounds> freeAreas,
                         const std::optional<WindowFrame>& frame, glm::ivec2 minimum);

/// Some desktops put a window's frame where the window was asked to stand, others its drawing area. The first move
/// the desktop reports after a window was asked to stand somewhere tells how far from there this desktop puts it, and
/// that is taken off every place kept, so that the window opens next time where it was left. A desktop that puts the
/// window where asked may report no move at all: a first move further off than any frame is wide is the player's.
/// Each ask has an offset of its own, since a window asked for again once its frame is known may be put elsewhere.
class DesktopOffset {
public:
    static constexpr int c_widestFrame = 64;

    void Asked(glm::ivec2 position) {
        _asked = position;
        _offset = {};
    }

    void Moved(glm::ivec2 position) {
        if (!_asked) return;
        const glm::ivec2 offset = position - *std::exchange(_asked, std::nullopt);
        if (std::abs(offset.x) <= c_widestFrame && std::abs(offset.y) <= c_widestFrame) _offset = offset;
    }

    /// Where to ask for the window next time, the desktop having put it at `position`.
    glm::ivec2 Kept(glm::ivec2 position) const { return position - _offset; }

private:
    std::optional<glm::ivec2> _asked;
    glm::ivec2 _offset{};
};

}  // namespace Engine
