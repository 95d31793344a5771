#pragma once

#include "client/media/music/MusicPart.h"

namespace Kestrix::Sdk::Audio::Experimental {

/// A playing track: a metronome on the audio clock that decides, at each bar line, what begins at the next.
class MusicTrack final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MusicTrack>& type);

    /// Those that are scheduled or playing.
    List<Handle<MusicPart>> CurrentParts;
    double NextBarTime = 0;
    float CurrentVolume = 0;
    float CurrentTempo = 0;
    int32_t CurrentBeatsPerBar = 0;
    int32_t CurrentBar = 0;
    PartIntensity CurrentIntensity = PartIntensity::Any;
    PartIntensity RequestedIntensity = PartIntensity::Any;
    bool RequestedRapidChange = false;

    const std::string& DefinitionId() const { return _trackData->DefinitionId; }

    /// Whether the developer overlay is shown.
    bool DrawDebug() const;
    void SetDrawDebug(bool draw);

    void Setup(Shared<MusicTrackDefinition> trackData);
    /// The opening parts sound one bar and one beat later.
    void StartTrack();
    /// Fades out and then destroys its object.
    void StopTrack();
    void StopImmediate(bool keepAlive);
    /// A rapid change comes with the next bar that can be scheduled; any other, as each part runs out.
    void SetIntensity(PartIntensity intensity, bool rapidChange);

private:
    using Parts = List<Handle<MusicPart>>;

    float SecondsOf(int beats) const { return 60 / CurrentTempo * static_cast<float>(beats); }
    void FollowTempoOf(const MusicPart& part);

    Engine::Routine CoMetronome();
    void OnBar();
    void ChangeRapidly();
    void Replace(MusicPart& finished);
    void StartPart(const Handle<MusicPart>& part);
    void ScheduleRandomPart(PartType type, PartIntensity intensity);
    void ScheduleTransition(PartIntensity intensity);

    Engine::Routine CoFadeIn();
    Engine::Routine CoFadeOut();

    Shared<MusicTrackDefinition> _trackData;
    Parts _trackParts;
    Shared<AudioSourcePool> _sourcePool;
    Engine::RoutineHandle _fade;
};

}  // namespace Kestrix::Sdk::Audio::Experimental
