/*
 * Renders a piece into two channels of samples and writes them as a 16-bit WAV file. `Render`
 * builds the channels one after the other: it mixes the notes, then adds reverb, removes the
 * offset and wraps a loop. Only then are both levelled and trimmed together, so that they keep
 * their balance and an equal length. The order matters: the reverb tail has to exist before a loop
 * is wrapped, and trimming compares against a fixed threshold, so it needs the final level.
 */
#include "sound/Synthesiser.h"

#include <sndfile.hh>

#include <random>

namespace Sound {
namespace {

constexpr float c_tau = 2 * std::numbers::pi_v<float>;
constexpr float c_sampleTime = 1.0f / SampleRate;
constexpr float c_reverbTail = 2;

size_t SamplesIn(float seconds) {
    return static_cast<size_t>(seconds * SampleRate);
}

// The slope is zero at both ends, so a fade starts and stops without a click; 0.25 gives about
// 0.16. `AddNote` relies on the clamping, as it passes values far above 1.
float SmoothRise(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    return progress * progress * (3 - 2 * progress);
}

/// White noise through a state-variable band-pass, about equally loud at every setting.
class NoiseBand {
public:
    explicit NoiseBand(unsigned seed) : _random(seed + 1) {}

    float Next(float frequency, float resonance) {
        // The generator yields 1 to 2^31 - 2, which this maps to about -1 to 1.
        const float white = static_cast<float>(_random()) / 0x1p30f - 1;
        // The tangent has a pole at half the sample rate; the limit of 0.45 stays below it.
        const float g = std::tan(std::min(frequency * c_sampleTime, 0.45f) * c_tau / 2);
        // The filter's state passes from one sample to the next, so each note needs a `NoiseBand`
        // of its own, called once per sample in order.
        const float band = (_first + g * (white - _second)) / (1 + g * (g + 1 / resonance));
        _first = 2 * band - _first;
        _second += 2 * g * band;
        // The power of the band grows with both its frequency and its resonance; dividing by the
        // root of their product evens that out.
        return band / std::sqrt(g * resonance);
    }

private:
    std::minstd_rand _random;
    float _first = 0;
    float _second = 0;
};

/// `side` is -1 for the left channel and 1 for the right.
void AddNote(Channel& channel, const Note& note, float side, unsigned seed) {
    const Instrument& voice = *note.Voice;
    // The squares of the two gains add up to the same sum at any pan: 0 gives 0.71 on both sides,
    // 1 silences the left. `Pan` has to stay within -1 and 1 for the root to exist.
    const float gain = note.Gain * std::sqrt((1 + side * note.Pan) / 2);
    const size_t first = SamplesIn(note.Start);
    const size_t count = SamplesIn(note.Length + voice.Release);
    channel.resize(std::max(channel.size(), first + count));

    NoiseBand noise(seed);
    // Summing up the phase, instead of multiplying frequency by time, keeps the wave unbroken
    // while glide and vibrato change the pitch.
    double cycles = 0;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * c_sampleTime;
        const float wave = std::sin(c_tau * voice.Rate * time);
        // Starts at `Glide` and approaches 1: with `Glide` at 2, the factor is about 1.37 after
        // one `GlideTime`.
        const float glide = 1 + (voice.Glide - 1) * std::exp(-time / voice.GlideTime);
        const float frequency = note.Frequency * glide * (1 + voice.Vibrato * wave + side * voice.Detune);
        // With `Damping` at 1, the partial at ratio 3 falls three times as fast as the
        // fundamental.
        const auto decayOf = [&](float ratio) {
            return voice.Decay > 0 ? std::exp(-time / voice.Decay * (1 + voice.Damping * (ratio - 1))) : 1;
        };
        cycles += frequency * c_sampleTime;

        float sample = voice.Noise > 0 ? voice.Noise * decayOf(1) * noise.Next(frequency, voice.Resonance) : 0;
        for (const auto& [ratio, share] : voice.Partials) {
            const double phase = cycles * ratio;
            // Partials above about 14.5 kHz are left out, because beyond half the sample rate they
            // would fold back as false tones. The pitch moves, so this is tested for each sample.
            if (frequency * ratio > SampleRate / 2.2f) continue;
            // Whole turns are removed in double precision, before the cast to float would cost a
            // long note its accuracy.
            sample += share * decayOf(ratio) * std::sin(c_tau * static_cast<float>(phase - std::floor(phase)));
        }
        // Until the note's length is over, the second factor is clamped to 1; it then falls to 0
        // over `Release`, for which `count` leaves room.
        const float envelope = SmoothRise(time / voice.Attack) * SmoothRise(1 - (time - note.Length) / voice.Release);
        // `side` reverses the tremolo, so one channel swells while the other sinks.
        channel[first + i] += sample * gain * envelope * (1 - voice.Tremolo * (1 + side * wave) / 2);
    }
}

/// Damped echoes in parallel, blurred by two all-pass stages. `spread` sets the channels apart.
void AddReverb(Channel& channel, float amount, size_t spread) {
    channel.resize(channel.size() + SamplesIn(c_reverbTail));
    Channel wet(channel.size());
    // The unequal delays, 32 to 52 ms without the spread, keep the echoes from piling up at one
    // interval.
    for (const size_t delay : {1031, 1153, 1277, 1409, 1543, 1663}) {
        Channel echoes(delay + spread);
        float dulled = 0;
        for (size_t i = 0; i < channel.size(); ++i) {
            // The slot still holds what was written one delay ago, so it must be read before it is
            // overwritten.
            float& echo = echoes[i % echoes.size()];
            wet[i] += echo / 4;
            // A low-pass inside the feedback makes high tones die away sooner, and the factor 0.82
            // below keeps the loop from growing.
            dulled += 0.55f * (echo - dulled);
            echo = channel[i] + 0.82f * dulled;
        }
    }
    for (const size_t delay : {347, 113}) {
        Channel memory(delay + spread);
        for (size_t i = 0; i < wet.size(); ++i) {
            float& held = memory[i % memory.size()];
            const float input = wet[i] + 0.6f * held;
            // The new input is stored while the old value is taken out. Both uses of 0.6 must
            // match, or the stage would colour the sound.
            wet[i] = std::exchange(held, input) - 0.6f * input;
        }
    }
    for (size_t i = 0; i < channel.size(); ++i) channel[i] += amount * wet[i];
}

// A gentle high-pass at about 20 Hz: `drift` follows the slow average, which is subtracted.
void RemoveOffset(Channel& channel) {
    float drift = 0;
    for (float& sample : channel) {
        sample -= drift;
        drift += sample * c_tau * 20 * c_sampleTime;
    }
}

void WrapAround(Channel& channel, size_t length) {
    // With a length of 4, samples 4 to 7 are added to 0 to 3, and 8 and 9 to 0 and 1. The length
    // must not be 0.
    for (size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
    channel.resize(length);
}

/// Drops the inaudible end, and fades out over the last few milliseconds of what stays.
void Trim(Stereo& sound) {
    size_t length = sound[0].size();
    while (length > 1 && std::max(std::abs(sound[0][length - 1]), std::abs(sound[1][length - 1])) < 3e-4f) --length;
    // The fade takes up no more than about a quarter of a very short sound.
    const size_t fade = std::min(SamplesIn(0.01f), length / 4 + 1);
    for (Channel& channel : sound) {
        channel.resize(length);
        for (size_t i = 0; i < fade; ++i) channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void Normalise(Stereo& sound, float level) {
    float gain = std::pow(10.0f, (level - LevelOf(sound)) / 20);
    for (const Channel& channel : sound) {
        // A gain of 2 on a peak of 0.5 would reach 1, so it drops to 1.4. The tiny minimum avoids
        // dividing by zero in silence.
        for (const float sample : channel) gain = std::min(gain, Ceiling / std::max(std::abs(sample), 1e-9f));
    }
    for (Channel& channel : sound) {
        for (float& sample : channel) sample *= gain;
    }
}

}  // namespace

Stereo Render(const Piece& piece) {
    Stereo sound;
    for (size_t side = 0; side < sound.size(); ++side) {
        Channel& channel = sound[side];
        // The count restarts for each side, so a note gets matching seeds: the first uses 2 on the
        // left and, if long, 3 on the right, times 7919.
        for (unsigned seed = 0; const Note& note : piece.Notes) {
            // A short noise must be the same in both ears to sound like one thing; a long one is wider if it is not.
            AddNote(channel, note, side == 0 ? -1 : 1, 7919 * (2 * ++seed + (note.Length > 1 ? side : 0)));
        }
        if (piece.Reverb > 0) AddReverb(channel, piece.Reverb, 23 * side);
        // Even a piece without notes now has samples, which `Trim` needs.
        channel.resize(channel.size() + SamplesIn(0.1f));
        RemoveOffset(channel);
        if (piece.Loop > 0) WrapAround(channel, SamplesIn(piece.Loop));
    }
    Normalise(sound, piece.Level);
    // A loop keeps its exact length, or its end would no longer meet its start.
    if (piece.Loop == 0) Trim(sound);
    return sound;
}

float LevelOf(const Stereo& sound) {
    const size_t window = SamplesIn(0.1f);
    const auto powerAt = [&](size_t i) { return (sound[0][i] * sound[0][i] + sound[1][i] * sound[1][i]) / 2; };
    double sum = 0;
    // A floor that keeps the logarithm finite for silence.
    double loudest = 1e-12;
    for (size_t i = 0; i < sound[0].size(); ++i) {
        // A running sum: the newest sample enters and the one a window ago leaves. A steady 0.1 in
        // both channels measures -20 dB, while a sound shorter than the window is still divided by
        // the full window.
        sum += powerAt(i) - (i >= window ? powerAt(i - window) : 0);
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(10 * std::log10(loudest / static_cast<double>(window)));
}

void WriteWave(const Path& file, const Stereo& sound) {
    std::vector<float> frames;
    for (size_t i = 0; i < sound[0].size(); ++i) frames.insert(frames.end(), {sound[0][i], sound[1][i]});

    create_directories(file.parent_path());
    SndfileHandle output(file.c_str(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, SampleRate);
    // This overload counts single samples, not left and right pairs.
    if (output.write(frames.data(), std::ssize(frames)) != std::ssize(frames)) {
        throw IOException(Format("{0}: {1}", file.native(), output.strError()));
    }
}

}  // namespace Sound
