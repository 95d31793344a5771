#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/List.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {

class AudioListener;
class AudioSource;
class SoundDevice;

/// What the parts of the audio module share; there is one per Host.
class AudioSystem {
public:
    static AudioSystem& Instance();

    AudioSystem();
    ~AudioSystem();

    /// Brings every voice up to date with its source, and moves the clock when no device does.
    void Update();

    VoiceMixer Voices;
    /// The enabled ones. The last listener is the one that hears.
    List<AudioSource*> Sources;
    List<AudioListener*> Listeners;
    std::optional<std::vector<float>> Recording;
    /// After the voices, so that it has stopped before they go.
    std::unique_ptr<SoundDevice> Device;

private:
    void FollowFrameClock();
};

}  // namespace Engine
