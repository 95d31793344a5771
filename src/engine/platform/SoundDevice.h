#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Engine {

/// The system's default stereo output.
class SoundDevice {
public:
    /// Fills interleaved left and right samples. Called on the device's own thread, until the device is destroyed.
    using Renderer = std::function<void(std::span<float> stereo)>;

    /// Throws when there is no device.
    SoundDevice(int rate, Renderer render);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    Renderer _render;
    std::uint32_t _device = 0;
};

}  // namespace Engine
