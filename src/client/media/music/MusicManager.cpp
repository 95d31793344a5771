/*
 * Keeps a list of the playing tracks in the order they were started, and starts, stops and adjusts
 * them by definition name. A stopped track leaves the list at once, and handles that have gone
 * empty are dropped before tracks are started or adjusted.
 */
#include "client/media/music/MusicManager.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"

namespace Kestrix::Sdk::Audio::Experimental {
namespace {

auto Named(const std::string& definitionId) {
    return [definitionId](const Handle<MusicTrack>& track) { return track && track->DefinitionId() == definitionId; };
}

}  // namespace

DESCRIBE(MusicManager) {
    type.Base<SingletonBehaviour>();
}

void MusicManager::OnCreate() {
    Owner().KeepAcrossScenes();
}

void MusicManager::StartTrack(const std::string& definitionId, bool stopOthers, bool dontStopIfSame) {
    _playingTracks.RemoveAll(std::logical_not());
    for (const std::string& id : _playingTracks.Select([](const auto& track) { return track->DefinitionId(); })) {
        // Starting `b` while `a` and `b` play, with both flags set, stops only `a`; without
        // dontStopIfSame, `b` stops too and begins afresh below.
        if (stopOthers && !(dontStopIfSame && id == definitionId)) StopTrack(id);
    }
    if (_playingTracks.Any(Named(definitionId))) return;

    const auto definition = MusicTrackHolder::Instance()->FindTrackByDefinitionId(definitionId);
    // Reached after the stopping, so an unknown name can still silence the others.
    if (!definition) return Console::LogWarning("Music track '" + definitionId + "' could not be found!");

    const auto track = Engine::SceneObject::Create(definitionId, Owner())->AddComponent<MusicTrack>();
    track->Setup(definition);
    _playingTracks.Add(track);
    track->StartTrack();
}

void MusicManager::StopTrack(const std::string& definitionId) {
    const auto isMeant = Named(definitionId);
    for (const Handle<MusicTrack>& track : _playingTracks.Where(isMeant)) track->StopTrack();
    _playingTracks.RemoveAll(isMeant);
}

void MusicManager::SetIntensity(PartIntensity intensity, bool rapidChange, const Handle<MusicTrack>& track) {
    _playingTracks.RemoveAll(std::logical_not());
    // New tracks are added at the end, so the back is the newest. With nothing playing, even a
    // given track is left alone.
    if (!_playingTracks.empty()) (track ? track : _playingTracks.back())->SetIntensity(intensity, rapidChange);
}

}  // namespace Kestrix::Sdk::Audio::Experimental
