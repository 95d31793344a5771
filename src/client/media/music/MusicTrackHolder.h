#pragma once

#include "client/media/audio/AudioAssetHolder.h"
#include "client/media/music/MusicTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Kestrix::Sdk::Audio::Experimental {

struct MusicPartDefinition {
    static void Describe(TypeBuilder<MusicPartDefinition>& type);

    Shared<Engine::AudioClip> Clip;
    /// How many bars it plays before it is replaced.
    float ActiveBars = 0;
    /// In beats a minute.
    float Tempo = 0;
    int32_t BeatsPerBar = 4;
    Experimental::PartType PartType{};
    Experimental::PartIntensity PartIntensity{};
    float PartVolume = 1;
    float FadeOut = 0.1f;
};

struct MusicTrackDefinition {
    static void Describe(TypeBuilder<MusicTrackDefinition>& type);

    std::string DefinitionId;
    /// By default, the configuration's music group.
    Shared<Engine::AudioMixerGroup> AudioMixerGroup;
    List<MusicPartDefinition> TrackPartDefinitions;
    float InitialFadeIn = 0;
    float InitialFadeOut = 1;
    float TrackVolume = 1;
    /// Whether a part may follow itself.
    bool AllowConsequtivePlays = true;
    /// Requests for another intensity are ignored.
    bool SingleIntensity = false;
};

class MusicTrackHolder final : public AudioAssetHolder<MusicTrackHolder> {
public:
    static void Describe(TypeBuilder<MusicTrackHolder>& type);

    List<Shared<MusicTrackDefinition>> Tracks;

    Shared<MusicTrackDefinition> FindTrackByDefinitionId(const std::string& trackId) const;
};

}  // namespace Kestrix::Sdk::Audio::Experimental
