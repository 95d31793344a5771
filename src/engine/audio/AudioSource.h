#pragma once

#include <optional>

#include "core/Core.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace Engine {

struct VoiceSettings;

/// How a sound fades with distance. No curve can be authored, so `Custom` fades as `Linear` does.
enum class AudioRolloff { Logarithmic, Linear, Custom };
ENUM_NAMES(AudioRolloff, Logarithmic, Linear, Custom);

/// Plays one clip at a time from its object's place. A change to its settings is heard from the end of the frame.
/// Disabling it stops it, and while disabled it does not start.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Takes effect with the next start.
    Shared<AudioClip> Clip;
    Shared<AudioMixerGroup> Output;
    bool PlayOnEnable = false;
    bool Loop = false;
    /// When too many play at once, those with the lowest numbers are heard.
    int Priority = 128;

    /// From 0, heard alike everywhere, to 1, heard from where it is.
    float SpatialBlend = 0;
    float DopplerLevel = 1;
    /// In degrees: at 0 it comes from its direction, at 180 from all around.
    float Spread = 0;
    AudioRolloff Rolloff = AudioRolloff::Logarithmic;
    float MinDistance = 1;
    float MaxDistance = 500;

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = Clamp(pitch, -3, 3); }
    /// From -1, left, to 1, right.
    float Pan() const { return _pan; }
    void SetPan(float pan) { _pan = Clamp(pan, -1, 1); }

    // Each starts the clip from its beginning, in place of what was playing.
    void Play();
    void PlayDelayed(float seconds);
    /// Exact to the sample, at a time of `Audio::Clock`.
    void PlayScheduled(double time);

    void SetScheduledEnd(double time);
    void Stop();
    /// True while it waits for its start, too.
    bool IsPlaying() const;

private:
    friend class AudioSystem;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    VoiceSettings Settings(float approachSpeed) const;
    /// In the listener's own space; none when its place does not matter.
    Optional<Vec3> HeardFrom() const;
    float Attenuation(float distance) const;

    float _volume = 1;
    float _pitch = 1;
    float _pan = 0;
    std::uint64_t _voice = 0;
    std::optional<float> _lastDistance;
};

}  // namespace Engine
