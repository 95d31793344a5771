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
    /// Sound made by the program.
    std::vector<float> Values;
    /// Sound from a file, in half the room: sixteen bits are finer than anyone hears.
    std::vector<std::int16_t> Pcm;

    float At(std::int64_t index) const { return Pcm.empty() ? Values[index] : Pcm[index] * (1.f / 32768); }
};

// Both take a WAV, Ogg or FLAC file and throw when it is damaged, has more than two channels or is absurdly long.
SoundFormat ReadSoundFormat(std::span<const std::uint8_t> file);
Samples DecodeSound(std::span<const std::uint8_t> file);

}  // namespace Engine
