/*
 * Plays a clip at set times on the audio clock, each performance on its own pooled source, so that
 * an old one can fade while the next begins. Setup has to come before Schedule, which needs the
 * pool and the track. Volumes are worked out anew on each update for whatever still sounds.
 */
#include "client/media/music/MusicPart.h"

#include "client/media/audio/AudioManager.h"
#include "client/media/music/MusicTrack.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Audio::Experimental {

using namespace Engine;

DESCRIBE(MusicPart) {
    type.Base<Component>();
}

void MusicPart::Setup(MusicTrack& parentTrack, Shared<AudioSourcePool> pool) {
    if (PartData.Clip) PartData.Clip->UnloadAudioData();
    _parentTrack = &parentTrack;
    _sourcePool = std::move(pool);
    _sourcePool->Stolen.Add(this, &MusicPart::OnStolen);
}

bool MusicPart::CountsBars() const {
    return _current && !_current->Stopping && AudioManager::DspTime() >= ScheduledTime;
}

void MusicPart::Schedule(double time) {
    DspTimeWhenTriggered = AudioManager::DspTime();
    // Has to run while _current is still the old performance. At 10.0, with the next due at 12.5,
    // the old one begins to fade after 2.5 seconds, as the new one starts.
    StopScheduled(static_cast<float>(time - DspTimeWhenTriggered));
    ScheduledTime = time;
    CurrentBar = 0;

    _current = New<Performance>(_sourcePool->GetSource());
    _sounding.Add(_current);
    _current->Source->Clip = PartData.Clip;
    if (PartData.Clip) PartData.Clip->LoadAudioData();
    ApplyVolumes();
    AudioSourcePool::PlaySourceScheduled(*_current->Source, time);
}

void MusicPart::OnUpdate() {
    ApplyVolumes();
}

void MusicPart::ApplyVolumes() {
    for (const Shared<Performance>& performance : _sounding) {
        performance->Source->SetVolume(PartData.PartVolume * _parentTrack->CurrentVolume * performance->FadeVolume);
    }
}

void MusicPart::OnStolen(const Handle<AudioSource>& source) {
    _sounding.RemoveAll([&](const Shared<Performance>& performance) { return performance->Source == source; });
}

void MusicPart::StopScheduled(float delay, bool forceUnload) {
    // The first stop wins: a later call finds Stopping set and starts no second fade, whatever its
    // delay.
    if (_current && !std::exchange(_current->Stopping, true)) StartRoutine(CoStop(_current, delay, forceUnload));
}

Routine MusicPart::CoStop(Shared<Performance> performance, float delay, bool forceUnload) {
    co_await RealSeconds(delay);
    // A part volume of zero would never lower the fade, and a FadeOut of zero would divide by
    // zero, so both skip the loop and stop at once.
    while (performance->FadeVolume > 0 && PartData.PartVolume > 0 && PartData.FadeOut > 0) {
        performance->FadeVolume -= PartData.PartVolume * Time::UnscaledDelta() / PartData.FadeOut;
        co_await RealSeconds(0.01f);
    }
    StopImmediate(performance, forceUnload);
}

void MusicPart::StopImmediate(const Shared<Performance>& performance, bool forceUnload) {
    // Not found if it was stolen or stopped before, so a source is released only once and a stolen
    // one is left alone.
    if (!_sounding.Remove(performance)) return;
    performance->Stopping = true;
    performance->Source->Stop();
    _sourcePool->ReleaseSource(performance->Source, forceUnload);
}

void MusicPart::StopAllImmediate() {
    // Loops over a copy, because StopImmediate removes from the list.
    for (const auto& performance : List<Shared<Performance>>(_sounding)) StopImmediate(performance, true);
}

}  // namespace Kestrix::Sdk::Audio::Experimental
