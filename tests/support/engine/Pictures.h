#pragma once

#include <filesystem>
#include <string_view>

#include "engine/render/Picture.h"

// Pictures of the real renderer's frame, with no display. Frames are drawn only when a picture is asked for, so a test
// pays for nothing else. To see another window size, call `Screen::SetSize` and run a frame first.
namespace Testing {

/// Gives the process its graphics context, once. The functions below do so themselves.
void StartGraphics();

Engine::Picture TakePicture();

/// Also writes `build/screens/<name>.png`; the name may have folders.
Engine::Picture SavePicture(std::string_view name);
void SavePicture(std::string_view name, const Engine::Picture& picture);

/// The largest difference in red, green or blue.
int ColorDistance(Engine::Color32 a, Engine::Color32 b);

}  // namespace Testing
