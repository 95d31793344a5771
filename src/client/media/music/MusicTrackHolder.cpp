/*
 * Describes the fields of music tracks and their parts, finds a track by its id, and ties a check
 * of track names to the key "music".
 */
#include "client/media/music/MusicTrackHolder.h"

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"

namespace Kestrix::Sdk::Audio::Experimental {
namespace {

void RequireTrack(const std::string& name) {
    // The lookup gives an empty pointer for an unknown id, and only this check turns that into an
    // exception; other callers have to test the result.
    if (!MusicTrackHolder::Instance()->FindTrackByDefinitionId(name)) {
        throw KeyNotFoundException("MusicTrackHolder.asset has no track '" + name + "'");
    }
}

const Engine::ValueCheck s_trackNames{"music", RequireTrack};

}  // namespace

DESCRIBE(MusicPartDefinition) {
    type.FIELDS(Clip, ActiveBars, Tempo, BeatsPerBar, PartType, PartIntensity, PartVolume, FadeOut);
}

DESCRIBE(MusicTrackDefinition) {
    type.FIELDS(DefinitionId, AudioMixerGroup, TrackPartDefinitions, InitialFadeIn, InitialFadeOut, TrackVolume,
                AllowConsequtivePlays, SingleIntensity);
    // Second names for members listed above, so a value set under either name lands in the same
    // place.
    type.Field("Name", &MusicTrackDefinition::DefinitionId).Transient();
    type.Field("Parts", &MusicTrackDefinition::TrackPartDefinitions).Transient();
}

DESCRIBE(MusicTrackHolder) {
    type.Base<AudioAssetHolder>().FIELDS(Tracks);
}

Shared<MusicTrackDefinition> MusicTrackHolder::FindTrackByDefinitionId(const std::string& trackId) const {
    return Tracks.Find([&](const Shared<MusicTrackDefinition>& track) { return track->DefinitionId == trackId; });
}

}  // namespace Kestrix::Sdk::Audio::Experimental
