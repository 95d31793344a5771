/*
 * Drives four mixer levels and the sounds around a decision. During a drag, Lean blends each layer
 * from its neutral level towards that of the leaning side; PlayOutcome then starts a routine that
 * fades the layers out, stops the loops and the music track, and brings music and ambience back.
 * Lean and the fades write the same mixer parameters, so Lean should not be called while an
 * outcome plays. ClearAudio ends the routines and gives up the levels.
 */
#include "game/story/verdict/VerdictSound.h"

#include "client/media/audio/AudioConfigurationData.h"
#include "client/media/audio/AudioEventManager.h"
#include "client/media/music/MusicManager.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::Audio::AudioEventManager;
using UXHelpers::PlaySound;

namespace {

// Nothing here starts this track; FadeOut stops it by this name, which has to match the one it was
// started under.
constexpr const char* c_track = "Music_Verdict";

// A duration of zero or less counts as finished, which avoids the division and makes the change
// immediate. Otherwise 0.1 of 0.4 seconds gives 0.25.
float ShareOf(float elapsed, float duration) {
    return duration > 0 ? Clamp01(elapsed / duration) : 1;
}

}  // namespace

DESCRIBE(VerdictSound::Layer) {
    type.FIELDS(Parameter, Neutral, Convict, Spare, FadeInDuration, FadeInTarget);
}

DESCRIBE(VerdictSound::Outcome) {
    type.FIELDS(FadeOutDuration, FadeOutTarget, ResolveEventName).AnnotateMember(CheckedAs{"sound"});
}

DESCRIBE(VerdictSound) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_spareResolveWaitUntilActive)
        .FIELDS(_heartbeat, _spareLoop, _music, _ambience, _convict, _spare, _minimumTransitionWhenChoosing,
                _resolveDelay, _endFadeInDelay, _waitBeforeResolveAudio);
    // Each event name has a FIELDS call to itself, so that each carries the sound annotation.
    type.FIELDS(_heartbeatEventName).AnnotateMember(CheckedAs{"sound"});
    type.FIELDS(_spareLoopEventName).AnnotateMember(CheckedAs{"sound"});
    type.FIELDS(_buildupEventName).AnnotateMember(CheckedAs{"sound"});
    type.FIELDS(_caseClosedEventName).AnnotateMember(CheckedAs{"sound"});
}

void VerdictSound::OnCreate() {
    _mixer = Kestrix::Sdk::Audio::AudioConfigurationData::Instance()->AudioMixer;
}

/// A reload may take the scene away in the middle of the decision.
void VerdictSound::OnDestroy() {
    StopLoops();
    ClearAudio();
}

void VerdictSound::StartLoops() {
    PlaySound(_heartbeatEventName);
    PlaySound(_spareLoopEventName);
}

void VerdictSound::StopLoops() {
    const auto sounds = AudioEventManager::Existing();
    // Also reached from OnDestroy, when the manager may be gone already; Existing is therefore
    // tested for null.
    if (!sounds) return;
    sounds->StopEvent(_heartbeatEventName, false);
    sounds->StopEvent(_spareLoopEventName, false);
}

void VerdictSound::Lean(float convict, float spare) {
    // The exchange stores the new side and returns the old one, so a change of side restarts the
    // easing. With both at zero the side counts as sparing, but the share is then zero and the
    // levels are neutral.
    if (std::exchange(_onConvictSide, convict > 0) != (convict > 0)) RestartTransition();
    // Time and progress are multiplied: 0.1 seconds into a transition of 0.4, at a progress of
    // 0.5, the share is 0.125. A layer going from 0 to -8 then stands at -1.
    const float share = ShareOf(_transitionTimer, _minimumTransitionWhenChoosing) * (_onConvictSide ? convict : spare);
    for (const Layer* layer : Layers()) {
        _mixer->SetFloat(layer->Parameter, Lerp(layer->Neutral, _onConvictSide ? layer->Convict : layer->Spare, share));
    }
    // Moved on after use, so the first frame of a transition starts from the neutral levels.
    _transitionTimer += Time::Delta();
}

void VerdictSound::PlayOutcome(bool convicted) {
    StartRoutine(convicted ? PlayConvictAudio() : PlaySaveAudio());
}

Routine VerdictSound::PlayConvictAudio() {
    PlaySound(_buildupEventName);
    co_await FadeOut(_convict);
    // The build-up plays during the fade and may outlast it; the conviction's sound waits for
    // whichever ends later.
    co_await While([this] { return AudioEventManager::Instance()->IsEventPlaying(_buildupEventName); });
    co_await Seconds(_resolveDelay);
    PlaySound(_convict.ResolveEventName);
    co_await Seconds(_endFadeInDelay);
    co_await FadeIn(_convict.FadeOutTarget);
}

Routine VerdictSound::PlaySaveAudio() {
    co_await FadeOut(_spare);
    // Here the music returns before the resolving sound, the reverse of a conviction. The wait
    // that follows has no time limit and lasts until the object is active.
    co_await FadeIn(_spare.FadeOutTarget);
    co_await Until([this] { return _spareResolveWaitUntilActive->IsActiveInHierarchy(); });
    co_await Seconds(_waitBeforeResolveAudio);
    PlaySound(_spare.ResolveEventName);
}

Routine VerdictSound::FadeOut(Outcome outcome) {
    List<std::pair<std::string, float>> levels;
    // The starting levels are read once, wherever the drag left them. A parameter without a value
    // starts from 0.
    for (const Layer* layer : Layers()) levels.Add({layer->Parameter, _mixer->GetFloat(layer->Parameter).value_or(0)});

    // Time is added before the levels are set, so the last pass overshoots and lands exactly on
    // the target: frames of 0.4 in a fade of 1 second give shares of 0.4, 0.8 and 1. A duration of
    // zero still gets one pass, straight to the target.
    for (float elapsed = 0; elapsed <= outcome.FadeOutDuration;) {
        elapsed += Time::Delta();
        for (const auto& [parameter, from] : levels) {
            _mixer->SetFloat(parameter, Lerp(from, outcome.FadeOutTarget, ShareOf(elapsed, outcome.FadeOutDuration)));
        }
        co_await NextFrame();
    }
    // Stopped after the fade, when the levels have reached their target, so that the cut is not
    // heard at full level.
    Kestrix::Sdk::Audio::Experimental::MusicManager::Instance()->StopTrack(c_track);
    StopLoops();
}

Routine VerdictSound::FadeIn(float from) {
    // Runs for the longer of the two; the layer that is done sooner holds its target, since its
    // share is capped at 1. The heartbeat and spare loop are left down, as FadeOut has stopped
    // them.
    for (float elapsed = 0; elapsed <= std::max(_music.FadeInDuration, _ambience.FadeInDuration);) {
        elapsed += Time::Delta();
        for (const Layer* layer : {&_music, &_ambience}) {
            _mixer->SetFloat(layer->Parameter,
                             Lerp(from, layer->FadeInTarget, ShareOf(elapsed, layer->FadeInDuration)));
        }
        co_await NextFrame();
    }
}

void VerdictSound::PlayCaseClosedAudio() {
    PlaySound(_caseClosedEventName);
}

void VerdictSound::ClearAudio() {
    // Must come first, or a running fade would set the levels again in its next frame.
    StopAllRoutines();
    for (const Layer* layer : Layers()) _mixer->ClearFloat(layer->Parameter);
}

}  // namespace Velmora
