#pragma once

#include "client/media/audio/AudioConfigurationData.h"

namespace Kestrix::Sdk::Audio {

/// Whether `Clip` is played, or one of `Clips`.
enum class AudioComponentType : int32_t { Basic, Random };
ENUM_NAMES(AudioComponentType, Basic, Random);

/// The smallest unit of sound. Each start plays a copy of the authored one. Times are seconds.
struct AudioComponent {
    static void Describe(TypeBuilder<AudioComponent>& type);

    /// What events refer to it by.
    int32_t GuidHash = static_cast<int32_t>(Guid::NewGuid().Hash());
    std::string DefinitionID;
    AudioComponentType Type = AudioComponentType::Basic;
    Shared<Engine::AudioClip> Clip;
    List<Shared<Engine::AudioClip>> Clips;

    float Volume = 1;
    float FadeIn = 0;
    float FadeOut = 0.1f;
    float PitchMin = 1;
    float PitchMax = 1;
    float PanMin = 0;
    float PanMax = 0;

    /// The most copies of `Clip` that may play at once.
    int32_t MaximumInstance = 3;
    /// Between two starts.
    float MinimumDelay = 0;
    float Probability = 1;
    int32_t Priority = 128;
    float Delay = 0;

    bool Loop = false;
    /// A `Random` component then plays clip after clip, with pauses, instead of looping one.
    bool RandomizeLoops = false;
    float DelayBetweenLoopsMin = 0;
    float DelayBetweenLoopsMax = 0;

    Shared<Engine::AudioMixerGroup> OverrideMixerGroup;
    bool OverrideAudioSourceSettings = false;
    Audio::AudioSourceSettings AudioSourceSettings;
    /// Frees the clip's samples when its last source is released.
    bool DynamicUnload = false;

    /// What was drawn for a playing copy.
    float Pitch = 1;
    float Pan = 0;
    /// On the audio clock.
    double LastStarted = 0;

    bool Retriggers() const { return Type == AudioComponentType::Random && RandomizeLoops; }
};

}  // namespace Kestrix::Sdk::Audio
