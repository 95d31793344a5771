/*
 * Registers the component's fields by name, so that authored data can fill them; the values drawn
 * for a playing copy are left out.
 */
#include "client/media/audio/AudioComponent.h"

#include "core/types/Describe.h"

namespace Kestrix::Sdk::Audio {

DESCRIBE(AudioComponent) {
    type.FIELDS(GuidHash, DefinitionID, Type, Clip, Clips, Volume, FadeIn, FadeOut, PitchMin, PitchMax, PanMin, PanMax)
        .FIELDS(MaximumInstance, MinimumDelay, Probability, Priority, Delay)
        .FIELDS(Loop, RandomizeLoops, DelayBetweenLoopsMin, DelayBetweenLoopsMax)
        .FIELDS(OverrideMixerGroup, OverrideAudioSourceSettings, AudioSourceSettings, DynamicUnload);
    // This and the next name reach members already listed above under their own names.
    type.Field("Name", &AudioComponent::DefinitionID).Transient();
    type.Field("Group", &AudioComponent::OverrideMixerGroup).Transient();
}

}  // namespace Kestrix::Sdk::Audio
