/*
 * Keeps the radio's state and passes it to the animator, the click and the looping hiss.
 */
#include "game/story/radio/RadiocallHelper.h"

#include "client/media/audio/AudioEventManager.h"
#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

namespace {

constexpr const char* c_hiss = "SFX_GeneralFX_CaseFileFlow_RadioNoiseLoop";
constexpr Engine::ParameterId c_anmRadiocallOn = "RadiocallOn";

}  // namespace

DESCRIBE(RadiocallHelper) {
    type.Base<Component>().FIELDS(_animator, _isOnByDefault, _switchOnAudio, _switchOffAudio);
}

// The default sets the state alone; click and hiss start with SetOn.
void RadiocallHelper::OnCreate() {
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    _isOn = _isOnByDefault;
}

// SetOn leaves the animator alone while the object is inactive, so the state it stored is handed
// over here.
void RadiocallHelper::OnEnable() {
    if (_animator) _animator->SetBool(c_anmRadiocallOn, _isOn);
}

void RadiocallHelper::SetOn(bool isOn) {
    if (!_animator) return;
    _isOn = isOn;
    if (Owner().IsActiveInHierarchy()) _animator->SetBool(c_anmRadiocallOn, isOn);
    UXHelpers::PlaySound(isOn ? _switchOnAudio : _switchOffAudio);
    SetHissing(isOn);
}

void RadiocallHelper::SetHissing(bool hissing) {
    // Stores the new state and compares the old one, so a repeat, such as OnDisable after
    // SetOn(false), does not stop the loop twice.
    if (std::exchange(_isHissing, hissing) == hissing) return;
    if (hissing) {
        UXHelpers::PlaySound(c_hiss);
    } else if (const auto sounds = Kestrix::Sdk::Audio::AudioEventManager::Existing()) {
        sounds->StopEvent(c_hiss, false);
    }
}

}  // namespace Velmora
