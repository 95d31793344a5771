#pragma once

#include <glm/vec2.hpp>

/// The drawing surface, in pixels. Without a window it is 1280 x 720 until `SetSize` says otherwise.
namespace Engine::Screen {

struct Area {
    glm::vec2 Min{};
    glm::vec2 Max{};
};

glm::ivec2 Size();
int Width();
int Height();
float Dpi();

/// The part that no notch or rounded corner covers: on a desktop, all of it.
Area SafeArea();

/// For the window, and for tests that have none.
void SetSize(glm::ivec2 pixels);
void SetDpi(float dpi);

/// While set, the display does not go to sleep by itself.
bool KeepsAwake();
void SetKeepAwake(bool keepAwake);

bool VerticalSync();
void SetVerticalSync(bool on);

}  // namespace Engine::Screen
