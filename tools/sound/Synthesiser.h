#pragma once

#include "sound/Score.h"

namespace Sound {

constexpr int SampleRate = 32'000;

/// No sample is louder than this.
constexpr float Ceiling = 0.7f;

using Channel = std::vector<float>;
using Stereo = std::array<Channel, 2>;

/// The same samples every time. A piece too peaky for its level comes out softer.
Stereo Render(const Piece& piece);

/// Of the loudest tenth of a second, in decibels below full scale.
float LevelOf(const Stereo& sound);

void WriteWave(const Path& file, const Stereo& sound);

}  // namespace Sound
