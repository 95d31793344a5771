/*
 * Provides one audio clock reading per frame and controls the configured mixer. A frame hook
 * stores the reading, and `DspTime` returns the stored value, so callers within one frame reckon
 * from the same time.
 */
#include "client/media/audio/AudioManager.h"

#include "client/media/audio/AudioConfigurationData.h"
#include "core/types/Describe.h"
#include "engine/audio/Audio.h"

namespace Kestrix::Sdk::Audio {
namespace {

using namespace Engine;

struct FrameClock {
    double Reading = Engine::Audio::Clock();
};

// Assigning a fresh `FrameClock` runs its member initialiser, and that is what reads the clock
// again.
const FrameHook s_readClock{Phase::Platform, [] { PerHost<FrameClock>() = {}; }};

}  // namespace

DESCRIBE(AudioManager) {
    type.Base<SingletonBehaviour>();
}

double AudioManager::DspTime() {
    return PerHost<FrameClock>().Reading;
}

void AudioManager::OnCreate() {
    // A second manager destroys its own object, leaving the first in place.
    Instance() == this ? Owner().KeepAcrossScenes() : Owner().Destroy();
}

void AudioManager::SetMute(const std::string& parameterName, bool mute) {
    if (const auto& mixer = AudioConfigurationData::Instance()->AudioMixer) {
        // Unmuting sets 0 and does not bring back an earlier level.
        mixer->SetFloat(parameterName, mute ? AudioMixerGroup::Silence : 0);
    }
}

void AudioManager::TransitionToSnapshot(const std::string& snapshotName, float timeToReach) {
    const Shared<AudioMixer> mixer = AudioConfigurationData::Instance()->AudioMixer;
    const AudioSnapshot* snapshot = mixer ? mixer->FindSnapshot(snapshotName) : nullptr;
    if (!snapshot) {
        throw InvalidOperationException("AudioManager TransitionToSnapshot could not find snapshot " + snapshotName);
    }
    mixer->TransitionTo(*snapshot, timeToReach);
}

}  // namespace Kestrix::Sdk::Audio
