#pragma once

#include "client/media/music/MusicTrack.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::Audio::Experimental {

/// Starts and stops music tracks by name. A described text that holds such a name is `CheckedAs{"music"}`.
class MusicManager final : public Core::SingletonBehaviour<MusicManager> {
public:
    static void Describe(TypeBuilder<MusicManager>& type);

    /// Does nothing for a track that is playing, unless `stopOthers` without `dontStopIfSame` has just stopped it.
    void StartTrack(const std::string& definitionId, bool stopOthers, bool dontStopIfSame);
    void StopTrack(const std::string& definitionId);
    /// Without a track, for the one started last.
    void SetIntensity(PartIntensity intensity, bool rapidChange, const Handle<MusicTrack>& track = {});

    /// Not those that are fading out.
    const List<Handle<MusicTrack>>& PlayingTracks() const { return _playingTracks; }

private:
    void OnCreate() override;

    List<Handle<MusicTrack>> _playingTracks;
};

}  // namespace Kestrix::Sdk::Audio::Experimental
