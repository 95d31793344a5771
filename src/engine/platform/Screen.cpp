/*
 * Holds the surface's size, density and two display switches in variables without a lock, where
 * the switch setters also pass the choice on to SDL.
 */
#include "engine/platform/Screen.h"

#include <SDL_video.h>

namespace Engine::Screen {
namespace {

glm::ivec2 s_size{1280, 720};
float s_dpi = 96;
bool s_keepsAwake = false;
bool s_verticalSync = false;

}  // namespace

glm::ivec2 Size() {
    return s_size;
}

int Width() {
    return s_size.x;
}

int Height() {
    return s_size.y;
}

float Dpi() {
    return s_dpi;
}

Area SafeArea() {
    return {.Max = s_size};
}

void SetSize(glm::ivec2 pixels) {
    s_size = pixels;
}

void SetDpi(float dpi) {
    s_dpi = dpi;
}

bool KeepsAwake() {
    return s_keepsAwake;
}

void SetKeepAwake(bool keepAwake) {
    s_keepsAwake = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool VerticalSync() {
    return s_verticalSync;
}

void SetVerticalSync(bool on) {
    s_verticalSync = on;
    // SDL sets the interval on the current OpenGL context, so `Window` repeats this call with the
    // stored flag once its context exists.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace Engine::Screen
