#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct SoundFormat {
    int Rate = 0;
    /// 1 or 2.
    int Channels = 0;
    std::int64_t Frames = 0;

    double Seconds() const { return Rate > 0 ? static_cast<double>(Frames) / Rate : 0; }
};

/// Decoded sound, its channels interleaved.
struct Samples {
    SoundFormat Format;
    std::vector<float> Values;
};

// Both take a WAV, Ogg or FLAC file and throw when it is damaged, has more than two channels or is absurdly long.
SoundFormat ReadSoundFormat(std::span<const std::uint8_t> file);
Samples DecodeSound(std::span<const std::uint8_t> file);

}  // namespace Engine
