/*
 * Keeps an on or off choice in the device's preferences and mutes the matching mixer parameter by
 * it.
 */
#include "game/ux/SoundSwitch.h"

#include "client/media/audio/AudioManager.h"
#include "engine/platform/Preferences.h"
#include "runtime/KxPreferenceKeys.h"

namespace Velmora {

using namespace Kestrix::Sdk::Utils;

const SoundSwitch SoundSwitch::Music{KxPreferenceKeys::MusicKey, "MusicVolume"};
const SoundSwitch SoundSwitch::Effects{KxPreferenceKeys::EffectsKey, "SFXVolume"};

bool SoundSwitch::IsOn() const {
    // The default of 1 means on until a choice has been stored.
    return Engine::Preferences::GetInt(_preference, 1) != 0;
}

void SoundSwitch::Set(bool on) const {
    // Stored before Apply, which reads the value back through IsOn.
    Engine::Preferences::SetInt(_preference, on);
    Apply();
}

void SoundSwitch::Apply() const {
    Kestrix::Sdk::Audio::AudioManager::Instance()->SetMute(_mixerParameter, !IsOn());
}

}  // namespace Velmora
