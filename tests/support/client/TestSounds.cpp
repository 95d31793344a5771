/*
 * A stereo file of 32-bit float samples is built in memory: the header first, then one frame
 * repeated.
 */
#include "support/client/TestSounds.h"

#include <cstdint>

namespace Testing {
namespace {

// Each number's type sets the width of its field, so the header's constants must keep their exact
// types. Bytes go out in the machine's order, and RIFF needs little-endian.
template <class... Number>
std::string Raw(Number... numbers) {
    return (std::string(reinterpret_cast<const char*>(&numbers), sizeof numbers) + ...);
}

}  // namespace

std::string SteadyWave(float level, float seconds) {
    constexpr int32_t rate = 48000;
    constexpr int16_t floatFormat = 3, channels = 2, frameBytes = 8, sampleBits = 32;
    const auto frames = static_cast<int32_t>(seconds * rate);
    // 36 is the header after this field. One second has 48,000 frames of 8 bytes: 384,000 bytes of
    // data, and 384,036 here.
    std::string file = "RIFF" + Raw(36 + frames * frameBytes) + "WAVEfmt " +
                       Raw(16, floatFormat, channels, rate, rate * frameBytes, frameBytes, sampleBits) + "data" +
                       Raw(frames * frameBytes);
    const std::string frame = Raw(level, level);
    for (int32_t i = 0; i < frames; ++i) file += frame;
    return file;
}

}  // namespace Testing
