#include "game/story/radio/RadiocallHelper.h"

#include "client/media/audio/AudioEventManager.h"
#include "core/types/Describe.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

namespace {

constexpr const char* c_hiss = "SFX_GeneralFX_CaseFileFlow_RadioNoiseLoop";

}  // namespace

DESCRIBE(RadiocallHelper) {
    type.Base<Component>().REQUIRED_FIELDS(_radiocallEffect).FIELDS(_switchOnAudio, _switchOffAudio);
}

void RadiocallHelper::SetOn(bool isOn) {
    _radiocallEffect->SetActive(isOn);
    UXHelpers::PlaySound(isOn ? _switchOnAudio : _switchOffAudio);
    SetHissing(isOn);
}

void RadiocallHelper::SetHissing(bool hissing) {
    if (std::exchange(_isHissing, hissing) == hissing) return;
    if (hissing) {
        UXHelpers::PlaySound(c_hiss);
    } else if (const auto sounds = Kestrix::Sdk::Audio::AudioEventManager::Existing()) {
        sounds->StopEvent(c_hiss, false);
    }
}

}  // namespace Velmora
