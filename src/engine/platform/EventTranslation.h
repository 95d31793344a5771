#pragma once

#include <optional>

#include "engine/platform/InputEvent.h"

union SDL_Event;  // NOLINT(readability-identifier-naming): the library's own

namespace Engine {

/// The input that an SDL event stands for, if any, in a window of that size in its own units and in pixels.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 pixelSize);

}  // namespace Engine
