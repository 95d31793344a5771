#pragma once

#include "client/media/audio/AudioAssetHolder.h"
#include "engine/audio/AudioSource.h"

namespace Kestrix::Sdk::Audio {

/// What an empty pool does: make one more source, or take the one that has been in use longest.
enum class PoolOverloadMode : int32_t { Append, Steal };
ENUM_NAMES(PoolOverloadMode, Append, Steal);

/// How a sound that has a place is heard.
struct AudioSourceSettings {
    static void Describe(TypeBuilder<AudioSourceSettings>& type);

    float DopplerLevel = 1;
    float Spread = 0;
    Engine::AudioRolloff Rolloff = Engine::AudioRolloff::Linear;
    float MinDistance = 1;
    float MaxDistance = 500;

    void ApplyTo(Engine::AudioSource& source) const;
};

class AudioConfigurationData final : public AudioAssetHolder<AudioConfigurationData> {
public:
    static void Describe(TypeBuilder<AudioConfigurationData>& type);

    Shared<Engine::AudioMixer> AudioMixer;
    Shared<Engine::AudioMixerGroup> DefaultAudioMixerGroup;
    Shared<Engine::AudioMixerGroup> DefaultMusicAudioMixerGroup;

    int32_t OneShotAudioSourcePoolSize = 10;
    PoolOverloadMode OneShotPoolOverload = PoolOverloadMode::Steal;
    Shared<Engine::AudioMixerGroup> DefaultOneShotMixerGroup;

    int32_t LoopingAudioSourcePoolSize = 10;
    PoolOverloadMode LoopingPoolOverload = PoolOverloadMode::Steal;
    Shared<Engine::AudioMixerGroup> DefaultLoopingMixerGroup;

    float AudioSourceEvaluationRateMs = 50;
    float RuntimeParameterUpdateRateMs = 50;
    Audio::AudioSourceSettings AudioSourceSettings;
};

}  // namespace Kestrix::Sdk::Audio
