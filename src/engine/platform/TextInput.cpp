/*
 * Switches SDL's text input and passes clipboard text, both by way of SDL while its video
 * subsystem runs. Otherwise a flag and a string in this process stand in. The flag changes either
 * way, so `IsActive` tells what was last asked for, not what SDL does.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

#include <memory>

namespace Engine {
namespace {

bool s_typing = false;
std::string s_clipboardWithoutWindow;

bool HasWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void PlaceCandidates(const Screen::Area& field) {
    SDL_Window* window = SDL_GetKeyboardFocus();
    // Without a focused window the rectangle stays as it was, and `Start` still turns text input
    // on.
    if (!window) return;
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    const float toWindow = static_cast<float>(width) / static_cast<float>(Screen::Width());
    // Flips y to a top left origin and scales pixels to window units: 1440 pixels high, a top edge
    // at 200 and a factor of 0.5 give (1440 - 200) * 0.5 = 620.
    const glm::ivec2 topLeft = glm::vec2(field.Min.x, static_cast<float>(Screen::Height()) - field.Max.y) * toWindow;
    const glm::ivec2 size = (field.Max - field.Min) * toWindow;
    const SDL_Rect rectangle{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&rectangle);
}

}  // namespace

void TextInput::Start(const Screen::Area& field) {
    s_typing = true;
    if (!HasWindow()) return;
    PlaceCandidates(field);
    SDL_StartTextInput();
}

void TextInput::Stop() {
    s_typing = false;
    if (HasWindow()) SDL_StopTextInput();
}

bool TextInput::IsActive() {
    return s_typing;
}

std::string Clipboard::GetText() {
    if (!HasWindow()) return s_clipboardWithoutWindow;
    // SDL allocates the text, which is freed once the returned string has copied it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
    if (HasWindow()) {
        SDL_SetClipboardText(text.c_str());
    } else {
        s_clipboardWithoutWindow = text;
    }
}

}  // namespace Engine
