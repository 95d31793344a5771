#pragma once

#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::Audio {

/// The audio clock and the mixer.
class AudioManager final : public Core::SingletonBehaviour<AudioManager> {
public:
    static void Describe(TypeBuilder<AudioManager>& type);

    /// The audio clock as this frame began.
    static double DspTime();

    /// The parameter is one that a mixer group exposes, such as "MusicVolume" or "SFXVolume".
    void SetMute(const std::string& parameterName, bool mute);
    /// Throws when the mixer has no such snapshot.
    void TransitionToSnapshot(const std::string& snapshotName, float timeToReach);

private:
    void OnCreate() override;
};

}  // namespace Kestrix::Sdk::Audio
