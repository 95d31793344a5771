/*
 * Mixes voices into one interleaved stereo stream and owns the clock, counted in frames, by which
 * they start and end. Callers know a voice by its number alone; `Render` and `Skip` move the
 * voices and the clock on together. One mutex guards them all, so a device may render on one
 * thread while the game changes settings on another. A voice that ends is only marked, and leaves
 * the list at the next DropFinished.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/audio/Samples.h"

namespace Engine {
namespace {

// The most a gain may change in one frame; a sudden jump would be heard as a click.
constexpr float c_rampStep = 1.f / VoiceMixer::RampFrames;

float Approach(float gain, float target) {
    return std::clamp(target, gain - c_rampStep, gain + c_rampStep);
}

}  // namespace

struct VoiceMixer::Voice {
    VoiceId Id;
    std::shared_ptr<const Samples> Sound;
    VoiceSettings Settings;
    std::int64_t StartFrame;
    // The largest value stands for no scheduled end.
    std::int64_t EndFrame = std::numeric_limits<std::int64_t>::max();
    // In frames of the sound, with a fraction, since a step need not be whole.
    double Position = 0;
    // The gains reached so far, which trail those in `Settings`.
    float LeftGain = 0;
    float RightGain = 0;
    /// Stopped for its owner, but still fading out.
    bool Released = false;
    bool Finished = false;

    double Length() const { return static_cast<double>(Sound->Format.Frames); }
    // Sound at half the mixer's rate moves on by 0.5 per output frame at a pitch of 1. A negative
    // pitch steps backwards.
    double Step() const { return static_cast<double>(Settings.Pitch) * Sound->Format.Rate / Rate; }

    void TakeGainsAtOnce() {
        LeftGain = Settings.LeftGain;
        RightGain = Settings.RightGain;
    }

    void Move(double distance) {
        Position += distance;
        if (Position >= 0 && Position < Length()) return;
        Finished = !Settings.Loop;
        // Wraps from either side: in 100 frames, 103 becomes 3 and -2 becomes 98. A length of 0
        // would give NaN, which is why `Start` marks an empty sound finished.
        Position = std::fmod(std::fmod(Position, Length()) + Length(), Length());
    }

    float Sample(int channel) const {
        const SoundFormat& format = Sound->Format;
        const auto at = [&](std::int64_t frame) {
            // Mono sound gives its one channel to both ears.
            return Sound->At(frame * format.Channels + std::min(channel, format.Channels - 1));
        };
        const auto frame = static_cast<std::int64_t>(Position);
        // After the last frame a loop blends into its first one, and other sound into silence.
        const float next = frame + 1 < format.Frames ? at(frame + 1) : Settings.Loop ? at(0) : 0;
        // At 2.25 this is three quarters of frame 2 and one quarter of frame 3.
        return at(frame) + (next - at(frame)) * static_cast<float>(Position - static_cast<double>(frame));
    }

    void Mix(std::span<float> stereo, std::int64_t clock) {
        const std::int64_t end = std::min(clock + std::ssize(stereo) / 2, EndFrame);
        const double step = Step();
        // With the clock at 1000 and a start at 1010, the buffer's first ten frames are left
        // alone, which makes starts exact to the frame.
        for (std::int64_t frame = std::max(clock, StartFrame); frame < end && !Finished; ++frame) {
            LeftGain = Approach(LeftGain, Settings.LeftGain);
            RightGain = Approach(RightGain, Settings.RightGain);
            // Falls in a line over the last `RampFrames` before the end, down to a single step on
            // the final frame.
            const float fadeOut = std::min(1.f, static_cast<float>(EndFrame - frame) * c_rampStep);
            stereo[2 * (frame - clock)] += Sample(0) * LeftGain * fadeOut;
            stereo[2 * (frame - clock) + 1] += Sample(1) * RightGain * fadeOut;
            Move(step);
        }
        if (end == EndFrame) Finished = true;
    }

    void Skip(std::int64_t frames, std::int64_t clock) {
        // With the clock at 1000, 512 frames to skip and a start at 1400, 112 were played. It is
        // negative for a voice that starts later.
        const std::int64_t played = clock + frames - std::max(clock, StartFrame);
        if (played > 0) {
            // Should it be heard again, it fades in.
            LeftGain = RightGain = 0;
            Move(Step() * static_cast<double>(played));
        }
        if (clock + frames >= EndFrame) Finished = true;
    }
};

VoiceMixer::VoiceMixer() = default;
VoiceMixer::~VoiceMixer() = default;

std::int64_t VoiceMixer::Clock() const {
    const std::scoped_lock lock(_mutex);
    return _clock;
}

VoiceMixer::VoiceId VoiceMixer::Start(std::shared_ptr<const Samples> samples, const VoiceSettings& settings,
                                      std::int64_t startFrame) {
    // Takes the mutex itself, so it has to run before the lock below.
    DropFinished();
    const std::scoped_lock lock(_mutex);
    // A start that lies in the past becomes now.
    Voice& voice = _voices.emplace_back(++_lastId, std::move(samples), settings, std::max(startFrame, _clock));
    // Begins at full gain, since a ramp would blunt the sound's attack.
    voice.TakeGainsAtOnce();
    // Backwards play begins at the last frame.
    voice.Position = settings.Pitch < 0 ? voice.Length() - 1 : 0;
    voice.Finished = voice.Length() == 0;
    return voice.Id;
}

void VoiceMixer::Change(VoiceId id, const VoiceSettings& settings) {
    const std::scoped_lock lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->Settings = settings;
        // Nothing has been heard of this voice yet, so there is no jump to smooth.
        if (voice->StartFrame >= _clock) voice->TakeGainsAtOnce();
    }
}

void VoiceMixer::EndAt(VoiceId id, std::int64_t endFrame) {
    const std::scoped_lock lock(_mutex);
    if (Voice* voice = Find(id)) voice->EndFrame = endFrame;
}

void VoiceMixer::Stop(VoiceId id) {
    const std::scoped_lock lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->Released = true;
        // A voice that has not begun has nothing to fade and ends at once.
        voice->Finished = voice->StartFrame >= _clock;
        // An end already due sooner than the fade stays as it is.
        voice->EndFrame = std::min(voice->EndFrame, _clock + RampFrames);
    }
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    const std::scoped_lock lock(_mutex);
    return const_cast<VoiceMixer*>(this)->Find(id) != nullptr;
}

void VoiceMixer::Render(std::span<float> stereo) {
    const std::scoped_lock lock(_mutex);
    const std::int64_t frames = std::ssize(stereo) / 2;
    std::ranges::fill(stereo, 0.f);
    std::ranges::sort(_voices, {}, [](const Voice& voice) {
        // Lowest priority number first, then the louder, then the older. Sorting moves the voices
        // about, so a pointer from `Find` must not be kept past the lock.
        return std::tuple(voice.Settings.Priority, -(voice.Settings.LeftGain + voice.Settings.RightGain), voice.Id);
    });

    std::size_t heard = 0;
    for (Voice& voice : _voices) {
        if (voice.Finished) continue;
        // The order of the tests matters: a voice that starts after this buffer does not use up
        // one of the audible places. Voices beyond the limit are skipped, so they keep time and
        // can come back where they should be.
        if (voice.StartFrame < _clock + frames && heard++ < MaxAudibleVoices) {
            voice.Mix(stereo, _clock);
        } else {
            voice.Skip(frames, _clock);
        }
    }
    // The sum of several voices can go past full scale.
    for (float& sample : stereo) sample = std::clamp(sample, -1.f, 1.f);
    _clock += frames;
}

void VoiceMixer::Skip(std::int64_t frames) {
    const std::scoped_lock lock(_mutex);
    for (Voice& voice : _voices) {
        if (!voice.Finished) voice.Skip(frames, _clock);
    }
    _clock += frames;
}

void VoiceMixer::DropFinished() {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_voices, [](const Voice& voice) { return voice.Finished; });
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    const auto found = std::ranges::find(_voices, id, &Voice::Id);
    // Released voices are hidden, so to its owner a stopped voice is gone while its fade still
    // plays.
    return found == _voices.end() || found->Finished || found->Released ? nullptr : &*found;
}

}  // namespace Engine
