/*
 * Keeps the audio system's list of listeners to those that are enabled, so that sources can find
 * the one that hears.
 */
#include "engine/audio/AudioListener.h"

#include "core/types/Describe.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

DESCRIBE(AudioListener) {
    type.Base<Component>();
}

void AudioListener::OnEnable() {
    AudioSystem::Instance().Listeners.Add(this);
}

void AudioListener::OnDisable() {
    AudioSystem::Instance().Listeners.Remove(this);
}

}  // namespace Engine
