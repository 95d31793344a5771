#pragma once

#include <string>

#include "engine/platform/Screen.h"

/// Typing through the system's input method. Without a window only the flag changes.
namespace Engine::TextInput {

/// Lets text events through. `field` (pixels, origin bottom left) tells the input method where to put its candidates.
void Start(const Screen::Area& field = {});
void Stop();
bool IsActive();

}  // namespace Engine::TextInput

/// The system's clipboard; without a window, one of the process's own.
namespace Engine::Clipboard {

std::string GetText();
void SetText(const std::string& text);

}  // namespace Engine::Clipboard
