/*
 * Lends audio sources out by moving them between a free and a used list. When none is free, the
 * overload mode decides whether the pool grows or takes back the source lent longest ago. Apart
 * from these lists, the static play methods note each clip they start in a list shared by the
 * pools, from which a release learns whether the clip's samples are still in use.
 */
#include "client/media/audio/AudioSourcePool.h"

#include "core/logging/Console.h"

namespace Kestrix::Sdk::Audio {
namespace {

using namespace Engine;

/// Over all pools: a clip once for each start that has not been released.
struct PlayingClips : List<Shared<AudioClip>> {};

void NoteStart(const AudioSource& source) {
    if (source.Clip) PerHost<PlayingClips>().Add(source.Clip);
}

}  // namespace

AudioSourcePool::AudioSourcePool(Handle<SceneObject> parent, Handle<Component> listener, PoolOverloadMode overloadMode)
    : _overloadMode(overloadMode), _parent(std::move(parent)), _listener(std::move(listener)) {}

void AudioSourcePool::CreateSources(int count, Shared<AudioMixerGroup> mixerGroup) {
    if (!_parent) return Console::LogWarning("AudioSourcePool could not create sources, parent object is null!");
    // Kept so that a source which `MakeRoom` appends later gets the same group.
    MixerGroup = std::move(mixerGroup);
    for (int i = 1; i <= count; ++i) {
        const Source source = SceneObject::Create(Format("AudioSource{0}", i), *_parent)->AddComponent<AudioSource>();
        source->Output = MixerGroup;
        AudioConfigurationData::Instance()->AudioSourceSettings.ApplyTo(*source);
        _freeSources.Add(source);
    }
}

void AudioSourcePool::DestroySources() {
    while (!_usedSources.empty()) ReleaseSource(Source(_usedSources.front()), false);
    for (const Source& source : std::exchange(_freeSources, {})) source->Owner().Destroy();
}

AudioSourcePool::Source AudioSourcePool::GetSource() {
    if (_freeSources.empty()) MakeRoom();
    if (_freeSources.empty()) return {};
    // Taking from the front and adding at the back keeps `_usedSources` in lending order, which
    // `MakeRoom` relies on to find the oldest.
    _usedSources.Add(_freeSources.front());
    _freeSources.RemoveAt(0);
    return _usedSources.back();
}

void AudioSourcePool::MakeRoom() {
    if (_overloadMode == PoolOverloadMode::Append) CreateSources(1, MixerGroup);
    // Whoever hears of the theft may start a sound, and so take the source first.
    while (_overloadMode == PoolOverloadMode::Steal && _freeSources.empty() && !_usedSources.empty()) {
        const Source oldest = _usedSources.front();
        ReleaseSource(oldest, false);
        // Raised after the release, so a listener can borrow this very source. With A and B lent,
        // A is released; if a listener takes it back, the used list is B, A and the loop goes on
        // to steal B.
        Stolen.Raise(oldest);
    }
}

void AudioSourcePool::ReleaseSource(const Source& source, bool dynamicUnload) {
    // A second release, or one of another pool's source, stops here, so a source does not enter
    // the free list twice.
    if (!source || !_usedSources.Remove(source)) return;
    _freeSources.Add(source);

    PlayingClips& playing = PerHost<PlayingClips>();
    // Drops one entry before the check below, so what remains belongs to other starts. With two
    // sources on one clip, the first release leaves an entry and keeps the samples; the second may
    // unload them. The source must still hold the clip it was started with.
    playing.Remove(source->Clip);
    if (dynamicUnload && source->Clip && !playing.Contains(source->Clip)) source->Clip->UnloadAudioData();

    if (_listener) source->Owner().SetPosition(_listener->Owner().Position());
    // Undoes the 1 that playing at a target sets, so it does not carry over to the next borrower.
    source->SpatialBlend = 0;
    AudioConfigurationData::Instance()->AudioSourceSettings.ApplyTo(*source);
}

void AudioSourcePool::PlaySource(AudioSource& source, float delay) {
    if (!source.Output) source.Output = AudioConfigurationData::Instance()->DefaultAudioMixerGroup;
    delay == 0 ? source.Play() : source.PlayDelayed(delay);
    NoteStart(source);
}

void AudioSourcePool::PlaySource(AudioSource& source, const SceneObject& target, float delay) {
    // The position is read once, before the start; this method does not follow a target that
    // moves.
    source.Owner().SetPosition(target.Position());
    source.SpatialBlend = 1;
    PlaySource(source, delay);
}

void AudioSourcePool::PlaySourceScheduled(AudioSource& source, double time) {
    source.PlayScheduled(time);
    NoteStart(source);
}

}  // namespace Kestrix::Sdk::Audio
