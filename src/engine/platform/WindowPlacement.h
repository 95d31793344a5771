#pragma once

#include <optional>
#include <span>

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
};

/// Where a window opens. It opens where it was left while most of that still lies on one of the screens' free
/// areas, moved and shrunk as little as fits it there with its frame; otherwise it fills the first screen's free area
/// with its frame. Never smaller than `minimum`.
WindowBounds PlaceWindow(const std::optional<WindowBounds>& remembered, std::span<const WindowBounds> freeAreas,
                         const WindowFrame& frame, glm::ivec2 minimum);

}  // namespace Engine
