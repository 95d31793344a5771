/*
 * Opens SDL's default audio output and lets the renderer fill its buffers as floats from
 * construction to destruction.
 */
#include "engine/platform/SoundDevice.h"

#include <SDL.h>

#include <string>

#include "core/Errors.h"

namespace Engine {
namespace {

constexpr Uint16 c_bufferFrames = 1024;

}  // namespace

SoundDevice::SoundDevice(int rate, Renderer render) : _render(std::move(render)) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw IOException(SDL_GetError());

    SDL_AudioSpec format{};
    format.freq = rate;
    format.format = AUDIO_F32SYS;
    format.channels = 2;
    format.samples = c_bufferFrames;
    // SDL keeps this address for as long as the device is open, so `_render` must stay where it
    // is.
    format.userdata = &_render;
    format.callback = [](void* renderer, Uint8* bytes, int size) {
        (*static_cast<Renderer*>(renderer))({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    _device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    if (_device == 0) {
        const std::string reason = SDL_GetError();
        // The destructor does not run after a throwing constructor, so the subsystem is given back
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw IOException(reason);
    }
    SDL_PauseAudioDevice(_device, SDL_FALSE);
}

SoundDevice::~SoundDevice() {
    // Closing comes first: it ends the callbacks before `_render` is destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
