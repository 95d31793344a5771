/*
 * Reads sound files held in memory through libsndfile. A short-lived SoundFile shows the bytes to
 * the library as a file, by way of callbacks, and checks the header on opening; then it gives the
 * format or decodes everything to sixteen bits. The bytes are not copied, so they must outlive the
 * call.
 */
#include "engine/audio/Samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "core/Errors.h"

namespace Engine {
namespace {

// Over twenty minutes at 48 kHz.
constexpr std::int64_t c_maxFrames = std::int64_t{1} << 26;
// Decoding by blocks keeps the float buffer small, at most 8192 values for stereo.
constexpr std::int64_t c_blockFrames = 4096;

/// A sample of sixteen bits gives back exactly what such a file held.
std::int16_t ToPcm(float value) {
    // `lround` has no defined result for these.
    if (!std::isfinite(value)) return 0;
    // 0.5 becomes 16384, and `Samples::At` divides by the same 32768. The upper bound is one step
    // below 1, since 32768 does not fit in sixteen bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.f, 32767.f / 32768) * 32768));
}

class SoundFile {
public:
    explicit SoundFile(std::span<const std::uint8_t> bytes) : _bytes(bytes) {
        SF_VIRTUAL_IO io{.get_filelen = &Length, .seek = &Seek, .read = &Read, .write = nullptr, .tell = &Tell};
        SF_INFO info{};
        // The callbacks get `this` and run during the open, so the bytes and position must be set
        // by now, and the object must stay at its address.
        _file.reset(sf_open_virtual(&io, SFM_READ, &info, this));
        // With no file to ask, null makes libsndfile tell why the last open failed.
        if (!_file) throw FormatException(std::string("Not a usable sound file: ") + sf_strerror(nullptr));
        if (info.channels > 2) throw FormatException("A sound has at most two channels");
        // Bounds what `Decode` reserves: at two channels of two bytes, this limit comes to 256
        // MiB.
        if (info.frames > c_maxFrames) throw FormatException("The sound file is cut short or too long");
        _format = {info.samplerate, info.channels, info.frames};
    }

    const SoundFormat& Format() const { return _format; }

    Samples Decode() {
        Samples samples{_format, {}, {}};
        samples.Pcm.reserve(static_cast<std::size_t>(_format.Frames * _format.Channels));
        std::vector<float> block(c_blockFrames * _format.Channels);
        for (std::int64_t done = 0; done < _format.Frames; done += c_blockFrames) {
            // 10000 frames are read as 4096, 4096 and 1808, so a smaller count from libsndfile
            // means missing data.
            const std::int64_t wanted = std::min(c_blockFrames, _format.Frames - done);
            if (sf_readf_float(_file.get(), block.data(), wanted) != wanted) {
                throw FormatException("The sound file is cut short");
            }
            std::transform(block.begin(), block.begin() + wanted * _format.Channels, std::back_inserter(samples.Pcm),
                           ToPcm);
        }
        return samples;
    }

private:
    static SoundFile& Self(void* self) { return *static_cast<SoundFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Self(self)._bytes); }
    static sf_count_t Tell(void* self) { return Self(self)._position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // `Read` relies on the position staying within the bytes when it works out how many are
        // left.
        return Self(self)._position = std::clamp<sf_count_t>(origin + offset, 0, Length(self));
    }

    static sf_count_t Read(void* into, sf_count_t wanted, void* self) {
        // With 100 bytes, the position at 90 and 32 wanted, 10 are copied; at the end it is 0.
        const sf_count_t count = std::clamp<sf_count_t>(wanted, 0, Length(self) - Tell(self));
        std::copy_n(Self(self)._bytes.begin() + Tell(self), count, static_cast<std::uint8_t*>(into));
        Self(self)._position += count;
        return count;
    }

    std::span<const std::uint8_t> _bytes;
    sf_count_t _position = 0;
    SoundFormat _format;
    // Declared last so that it closes first, while the members its callbacks use still exist.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> _file{nullptr, sf_close};
};

}  // namespace

SoundFormat ReadSoundFormat(std::span<const std::uint8_t> file) {
    return SoundFile(file).Format();
}

Samples DecodeSound(std::span<const std::uint8_t> file) {
    return SoundFile(file).Decode();
}

}  // namespace Engine
