/*
 * Turns authored components into playing sources and follows them to their end. A start makes a
 * record that ties a copy of the component to a pooled source and, if there is one, to its event;
 * the record stays in its lane's list until it is finished or its source is stolen. A repeating
 * pass brings the event's live values to each source and finishes what is over. Fades run as
 * routines of their own, and the pass keeps its hands off a source's properties meanwhile.
 */
#include "client/media/audio/AudioComponentManager.h"

#include "client/media/audio/AudioDatabases.h"
#include "client/media/audio/AudioManager.h"
#include "core/types/Describe.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Audio {
namespace {

using namespace Engine;

// With three clips the draw runs from 0 to 2.3, so the first two have about 43% each and the last
// 13%. With one clip it runs to 0.3 and gives index 0. An empty result makes `PlayComponent` start
// nothing.
Shared<AudioClip> ChooseClip(const AudioComponent& component) {
    if (component.Type == AudioComponentType::Basic) return component.Clip;
    if (component.Type != AudioComponentType::Random || component.Clips.empty()) return {};
    // The last clip comes up less often than the others; authored sets count on that.
    return component.Clips[Truncate(Random::Range(0.f, static_cast<float>(component.Clips.Count()) - 0.7f))];
}

float Between(float min, float max) {
    return min == max ? min : Random::Range(min, max);
}

/// A fade leaves the source to itself until it is over.
void UpdateProperties(const AudioSourceAndComponent& record) {
    // Without an event there are no live values to follow, so such a record keeps what
    // `SetUpSource` gave it.
    if (!record.Instigator || record.IsFading()) return;
    const AudioEvent& event = *record.Instigator;
    AudioSource& source = *record.Source;
    source.SetVolume(record.FullVolume());
    source.SetPitch(record.Component.Pitch * event.Pitch.Current);
    // The shift by 2 lets the event's factor move a centred sound too, which a plain product would
    // leave at 0: a pan of 0 with a factor of 1.5 gives 2 * 1.5 - 2 = 1, and a factor of 1 changes
    // nothing.
    source.SetPan((record.Component.Pan + 2) * event.Pan.Current - 2);
    if (event.Target) source.Owner().SetPosition(event.Target->Position());
}

Routine CoFadeIn(Shared<AudioSourceAndComponent> record) {
    // A reference, so that the loop notices when the record ends and its source is cleared.
    const Handle<AudioSource>& source = record->Source;
    while (source && record->IsFadingIn && source->Volume() < Clamp01(record->FullVolume())) {
        // At a full volume of 0.8 and a `FadeIn` of 2 seconds, a frame of 0.02 seconds adds 0.008.
        // The full volume is read anew each frame, so the fade follows the event's volume.
        // `FadeIn` is above 0 here, since `SetUpSource` starts no fade otherwise.
        source->SetVolume(source->Volume() + Time::UnscaledDelta() * record->FullVolume() / record->Component.FadeIn);
        co_await EndOfFrame();
    }
    // A fade-out that has taken over goes on from where the volume is.
    if (source && record->IsFadingIn) source->SetVolume(record->FullVolume());
    record->IsFadingIn = false;
}

}  // namespace

float AudioSourceAndComponent::FullVolume() const {
    return Component.Volume * (Instigator ? Instigator->Volume.Current : 1);
}

// Gives nothing back itself. The stopped source ends a loop and the new `EndTime` ends a one-shot,
// both in the next `ProcessSources`.
void AudioSourceAndComponent::Stop() {
    if (Source) Source->Stop();
    EndTime = AudioManager::DspTime();
}

DESCRIBE(AudioComponentManager) {
    type.Base<SingletonBehaviour>();
}

void AudioComponentManager::OnCreate() {
    Owner().KeepAcrossScenes();
    const Handle<Component> listener = ChooseListener();
    const AudioConfigurationData& settings = *AudioConfigurationData::Instance();
    CreatePool(_oneShots, New<AudioSourcePool>(&Owner(), listener, settings.OneShotPoolOverload),
               settings.OneShotAudioSourcePoolSize, settings.DefaultOneShotMixerGroup);
    CreatePool(_loops, New<AudioSourcePool>(&Owner(), listener, settings.LoopingPoolOverload),
               settings.LoopingAudioSourcePoolSize, settings.DefaultLoopingMixerGroup);
}

void AudioComponentManager::OnStart() {
    StartRoutine(CoEvaluateSources());
}

/// Leaves exactly one listener, on the main camera if it can.
Handle<Component> AudioComponentManager::ChooseListener() {
    const List<Handle<AudioListener>> listeners = Scenes::FindComponents<AudioListener>();
    const Handle<Camera> camera = Camera::Main();
    if (listeners.empty()) return (camera ? camera->Owner() : Owner()).AddComponent<AudioListener>();

    // The main camera's own listener wins; failing that, the first one found stays where it is,
    // even on another object.
    Handle<AudioListener> chosen = camera ? camera->GetComponent<AudioListener>() : nullptr;
    if (!chosen) chosen = listeners.front();
    for (const Handle<AudioListener>& listener : listeners) {
        if (listener != chosen) listener->Destroy();
    }
    chosen->SetEnabled(true);
    return chosen;
}

void AudioComponentManager::CreatePool(Lane& lane, Shared<AudioSourcePool> pool, int size,
                                       Shared<AudioMixerGroup> group) {
    lane.Pool = std::move(pool);
    // A configured size of 0 or less still gives one source.
    lane.Pool->CreateSources(std::max(size, 1), std::move(group));
    // A stolen source already serves another sound, so its old record goes to `End` and not to
    // `Finish`, which would release the source under its new user.
    lane.Pool->Stolen.Add(this, [this, &lane](const Handle<AudioSource>& source) {
        End(lane, lane.Playing.Find([&](const Record& record) { return record->Source == source; }));
    });
}

void AudioComponentManager::PlayComponent(const std::string& definitionId) {
    if (const auto component = AudioComponentHolder::Instance()->FindComponentByDefinitionId(definitionId)) {
        PlayComponent(*component, 0, nullptr, nullptr);
    }
}

// `componentModel` is the authored component, or a finished record's copy when `Finish` asks for
// the next clip.
void AudioComponentManager::PlayComponent(AudioComponent& componentModel, float delay,
                                          const Shared<AudioEvent>& instigator, const Handle<SceneObject>& target) {
    if (!MayStart(componentModel)) {
        // Nothing was started, hence the null; the event still has to hear of it, because it is
        // over if nothing else of it plays.
        if (instigator) instigator->SetComponentStopped(nullptr);
        return;
    }
    const Shared<AudioClip> clip = ChooseClip(componentModel);
    if (!clip) return;

    // A component that retriggers counts as a one-shot: each of its clips must come to an end for
    // `Finish` to start the next.
    Lane& lane = componentModel.Loop && !componentModel.Retriggers() ? _loops : _oneShots;
    const Handle<AudioSource> source = lane.Pool->GetSource();
    if (!source) return;

    const float totalDelay = componentModel.Delay + delay;
    const auto record = New<AudioSourceAndComponent>();
    record->Component = componentModel;
    record->Source = source;
    record->Instigator = instigator;
    // On a clock at 10, a component delay of 0.5, an event delay of 0.2 and a clip of 3 seconds
    // give a start at 10.7 and an end at 13.7.
    record->StartedTime = AudioManager::DspTime() + totalDelay;
    record->EndTime = record->StartedTime + clip->Length();
    lane.Playing.Add(record);
    if (instigator) instigator->SetComponentStarted(*record);

    source->Clip = clip;
    // Needs the record's `Instigator`, which is part of the full volume, and comes before playback
    // so that a fade-in begins silent.
    SetUpSource(record, lane);
    target ? AudioSourcePool::PlaySource(*source, *target, totalDelay)
           : AudioSourcePool::PlaySource(*source, totalDelay);
    // Kept on the model and not on the copy, as `MayStart` reads it there at the next start. The
    // delay is not included.
    componentModel.LastStarted = AudioManager::DspTime();
}

bool AudioComponentManager::MayStart(const AudioComponent& component) const {
    // Needed because a draw of exactly 0 would pass the comparison below.
    if (component.Probability == 0) return false;
    const float draw = Random::Value();
    const bool isTooSoon = AudioManager::DspTime() - component.LastStarted < component.MinimumDelay;
    return !isTooSoon && GetPlayCount(component) < component.MaximumInstance && draw <= component.Probability;
}

int AudioComponentManager::GetPlayCount(const AudioComponent& component) const {
    return (component.Loop ? _loops : _oneShots).Playing.Count([&](const Record& record) {
        return record->Source->Clip == component.Clip;
    });
}

void AudioComponentManager::SetUpSource(const Record& record, const Lane& lane) {
    AudioComponent& component = record->Component;
    AudioSource& source = *record->Source;
    if (component.OverrideAudioSourceSettings) component.AudioSourceSettings.ApplyTo(source);
    // The lane decides and not `component.Loop`, which is also set on components that retrigger.
    source.Loop = &lane == &_loops;
    source.Output = component.OverrideMixerGroup ? component.OverrideMixerGroup : lane.Pool->MixerGroup;
    source.Priority = component.Priority;

    source.SetPitch(Between(component.PitchMin, component.PitchMax));
    // Pitch and pan are read back from the source and kept in the record's copy, as the base that
    // `UpdateProperties` multiplies by the event's values.
    component.Pitch = source.Pitch();
    source.SetPan(Between(component.PanMin, component.PanMax));
    component.Pan = source.Pan();

    record->IsFadingIn = component.FadeIn > 0;
    source.SetVolume(record->IsFadingIn ? 0 : record->FullVolume());
    if (record->IsFadingIn) StartRoutine(CoFadeIn(record));
}

void AudioComponentManager::StopComponent(AudioSourceAndComponent& record) {
    // Makes `CoFadeIn` leave its loop without jumping to full volume. The exchange below lets a
    // second call pass without starting a second fade.
    record.IsFadingIn = false;
    if (!std::exchange(record.IsFadingOut, true)) StartRoutine(CoFadeOut(Share(&record)));
}

Routine AudioComponentManager::CoFadeOut(Record record) {
    const Handle<AudioSource>& source = record->Source;
    const float seconds = record->Component.FadeOut;
    // A `FadeOut` of 0 stops at once. A full volume of 0 must leave the loop as well, since its
    // steps would be 0 and never reach the end. The pace is that of the full volume: a sound at
    // half of it is silent after half of `FadeOut`.
    while (source && source->Volume() > 0 && seconds > 0 && record->FullVolume() > 0) {
        source->SetVolume(source->Volume() - Time::UnscaledDelta() * record->FullVolume() / seconds);
        co_await EndOfFrame();
    }
    record->Stop();
    // Finishes the record now instead of at the next timed pass.
    ProcessSources();
}

Routine AudioComponentManager::CoEvaluateSources() {
    // Read once, so a later change of the setting has no effect on a running routine. The default
    // 50 ms becomes 0.05 seconds.
    const Wait interval = RealSeconds(AudioConfigurationData::Instance()->AudioSourceEvaluationRateMs / 1000);
    for (;;) {
        ProcessSources();
        co_await interval;
    }
}

/// Whoever hears that an event has stopped may start and stop sounds, so this walks copies and skips what has ended.
void AudioComponentManager::ProcessSources() {
    for (const Record& record : List<Record>(_oneShots.Playing)) {
        if (!record->Source) continue;
        // One-shots end by the clock, loops only when their source no longer plays.
        AudioManager::DspTime() >= record->EndTime ? Finish(_oneShots, record) : UpdateProperties(*record);
    }
    for (const Record& record : List<Record>(_loops.Playing)) {
        if (!record->Source) continue;
        record->Source->IsPlaying() ? UpdateProperties(*record) : Finish(_loops, record);
    }
}

void AudioComponentManager::Finish(Lane& lane, const Record& record) {
    AudioComponent& component = record->Component;
    lane.Playing.Remove(record);
    // Released before the next clip asks for a source, so that even a pool of one can serve it.
    lane.Pool->ReleaseSource(std::exchange(record->Source, {}), component.DynamicUnload);

    // The next clip starts before this one is reported, so that the event is never found with nothing playing.
    const Shared<AudioEvent>& event = record->Instigator;
    // Without an event, or with one that is stopping, no further clip follows. The component's own
    // `Delay` is added to the pause again for each clip.
    if (event && !event->Stopping && component.Retriggers()) {
        const float pause = Between(component.DelayBetweenLoopsMin, component.DelayBetweenLoopsMax);
        PlayComponent(component, pause, event, event->Target);
    }
    End(lane, record);
}

// After `Finish` the first two steps have nothing left to do; after a steal they do the work. The
// source is cleared before the event hears of it, so listeners find the record already ended.
void AudioComponentManager::End(Lane& lane, const Record& record) {
    lane.Playing.Remove(record);
    record->Source = nullptr;
    if (record->Instigator) record->Instigator->SetComponentStopped(record.Get());
}

}  // namespace Kestrix::Sdk::Audio
