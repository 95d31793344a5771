/*
 * Registers the sound layer's settings for loading and copies the spatial ones to a source.
 */
#include "client/media/audio/AudioConfigurationData.h"

#include "core/types/Describe.h"

namespace Kestrix::Sdk::Audio {

DESCRIBE(AudioSourceSettings) {
    type.FIELDS(DopplerLevel, Spread, Rolloff, MinDistance, MaxDistance);
}

// Overwrites these five properties whatever the source held before; volume, pitch, pan and looping
// are left to `AudioComponentManager::SetUpSource`.
void AudioSourceSettings::ApplyTo(Engine::AudioSource& source) const {
    source.DopplerLevel = DopplerLevel;
    source.Spread = Spread;
    source.Rolloff = Rolloff;
    source.MinDistance = MinDistance;
    source.MaxDistance = MaxDistance;
}

// `AudioSourceSettings` is one nested field here, with its own description above.
DESCRIBE(AudioConfigurationData) {
    type.Base<AudioAssetHolder>()
        .FIELDS(AudioMixer, DefaultAudioMixerGroup, DefaultMusicAudioMixerGroup)
        .FIELDS(OneShotAudioSourcePoolSize, OneShotPoolOverload, DefaultOneShotMixerGroup)
        .FIELDS(LoopingAudioSourcePoolSize, LoopingPoolOverload, DefaultLoopingMixerGroup)
        .FIELDS(AudioSourceEvaluationRateMs, RuntimeParameterUpdateRateMs, AudioSourceSettings);
}

}  // namespace Kestrix::Sdk::Audio
