/*
 * Components that start sounds and music from animations, enabling, clicks and scene start, and
 * one that decides which audio listener is on. The sound components pass names to the audio or
 * music manager. `AudioListenerInstance` shares one current handle per host, and each instance
 * remembers the one it replaced so that it can hand listening back.
 */
#include "game/assets/AudioTriggers.h"

#include "client/media/audio/AudioEventManager.h"
#include "client/media/music/MusicManager.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/audio/AudioListener.h"
#include "engine/routines/Routine.h"
#include "engine/ui/controls/Button.h"

namespace Velmora::Audio {
namespace {

using namespace Engine;
using Kestrix::Sdk::Audio::AudioEventManager;
using Kestrix::Sdk::Audio::Experimental::MusicManager;

constexpr float c_musicStartDelay = 0.3f;

const SceneElement c_soundingButton{"Button", {}, {"PlayAudioEventOnClick"}};

// Returned by reference, because enabling and disabling an instance assign through it.
Handle<AudioListenerInstance>& CurrentListener() {
    return PerHost<Handle<AudioListenerInstance>>();
}

}  // namespace

DESCRIBE(PlayAnimationAudio) {
    type.Base<Component>().HANDLERS(PlayAudio, PlayPositionalAudio);
}

void PlayAnimationAudio::PlayAudio(const std::string& eventName) {
    AudioEventManager::Instance()->PlayEvent(eventName);
}

void PlayAnimationAudio::PlayPositionalAudio(const std::string& eventName) {
    AudioEventManager::Instance()->PlayEvent(eventName, &Owner());
}

DESCRIBE(PlayAudioEvent) {
    type.Base<Component>().REQUIRED_FIELDS(_audioEventName).AnnotateMember(CheckedAs{"sound"});
    type.FIELDS(_delay, _playPositional);
}

void PlayAudioEvent::OnEnable() {
    // Kept so that `OnDisable` can cancel a sound still waiting for its delay.
    _waiting = StartRoutine(CoPlay());
}

Routine PlayAudioEvent::CoPlay() {
    co_await Seconds(_delay);
    AudioEventManager::Instance()->PlayEvent(_audioEventName, Target());
}

void PlayAudioEvent::OnDisable() {
    // The routine is stopped first, or a delayed sound could start after the component was
    // disabled.
    _waiting.Stop();
    // The event is stopped with the same name and target it was played with. There may be no
    // manager, and then nothing needs stopping.
    if (const auto sounds = AudioEventManager::Existing()) sounds->StopEvent(_audioEventName, Target());
}

Handle<SceneObject> PlayAudioEvent::Target() const {
    return _playPositional ? &Owner() : nullptr;
}

DESCRIBE(PlayAudioEventOnClick) {
    type.Base<Component>().FIELDS(_audioEventName).AnnotateMember(CheckedAs{"sound"});
    // A second name for the same member, so setting either one sets both.
    type.Field("ClickSound", &PlayAudioEventOnClick::_audioEventName).Transient().AnnotateMember(CheckedAs{"sound"});
}

void PlayAudioEventOnClick::OnCreate() {
    // Looked up once, at creation: a button added later is not connected.
    const auto button = GetComponent<Button>();
    if (!button) return Console::LogWarning("PlayAudioEventOnClick on " + Owner().Name() + " has no button to sound");
    button->Clicked.Add(this, [this] { AudioEventManager::Instance()->PlayEvent(_audioEventName); });
}

DESCRIBE(StartMusicTrack) {
    type.Base<Component>().REQUIRED_FIELDS(_trackName).AnnotateMember(CheckedAs{"music"});
    type.FIELDS(_stopOthers, _dontStopIfSame);
}

void StartMusicTrack::OnStart() {
    StartRoutine(CoStartTrack());
}

Routine StartMusicTrack::CoStartTrack() {
    // The track is requested only after this wait, not in the frame in which the component starts.
    co_await Seconds(c_musicStartDelay);
    MusicManager::Instance()->StartTrack(_trackName, _stopOthers, _dontStopIfSame);
}

DESCRIBE(AudioListenerInstance) {
    type.Base<Component>().FIELDS(_listener);
}

Handle<AudioListenerInstance> AudioListenerInstance::Instance() {
    return CurrentListener();
}

void AudioListenerInstance::OnEnable() {
    // If A is current and B is enabled, B remembers A and becomes current. An instance that is
    // still current skips this, as it would otherwise remember itself.
    if (Instance() != this) _lastInstance = std::exchange(CurrentListener(), this);
    SetListening(true);
    if (_lastInstance) _lastInstance->SetListening(false);
}

void AudioListenerInstance::OnDisable() {
    SetListening(false);
    // Only the current instance hands back, so disabling an older one leaves the current listener
    // alone. With no predecessor, the instance stays current even while disabled.
    if (Instance() != this || !_lastInstance) return;
    _lastInstance->SetListening(true);
    CurrentListener() = _lastInstance;
}

void AudioListenerInstance::SetListening(bool listening) {
    // A listener set in `_listener` wins over one found on the same object; with neither, nothing
    // happens.
    if (const auto listener = _listener ? _listener : GetComponent<AudioListener>()) listener->SetEnabled(listening);
}

}  // namespace Velmora::Audio
