#pragma once

#include "client/media/audio/AudioSourcePool.h"
#include "client/media/music/MusicTrackHolder.h"

namespace Kestrix::Sdk::Audio::Experimental {

class MusicTrack;

/// One part of a playing track. When it follows itself, the earlier performance dies away on a source of its own.
class MusicPart final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MusicPart>& type);

    MusicPartDefinition PartData;
    /// The bars that it has begun.
    float CurrentBar = 0;
    /// On the audio clock: when it is due, and when that was decided.
    double ScheduledTime = 0;
    double DspTimeWhenTriggered = 0;

    void Setup(MusicTrack& parentTrack, Shared<AudioSourcePool> pool);

    /// Whether it has begun and has not been told to stop.
    bool CountsBars() const;
    bool IsFinished() const { return CurrentBar >= PartData.ActiveBars; }

    void Schedule(double time);
    /// Fades out after that much real time. `forceUnload` then frees the clip's samples.
    void StopScheduled(float delay, bool forceUnload = false);
    void StopAllImmediate();

private:
    struct Performance {
        Handle<Engine::AudioSource> Source;
        float FadeVolume = 1;
        bool Stopping = false;
    };

    void OnUpdate() override;
    void ApplyVolumes();
    void OnStolen(const Handle<Engine::AudioSource>& source);
    Engine::Routine CoStop(Shared<Performance> performance, float delay, bool forceUnload);
    void StopImmediate(const Shared<Performance>& performance, bool forceUnload);

    Handle<MusicTrack> _parentTrack;
    Shared<AudioSourcePool> _sourcePool;
    Shared<Performance> _current;
    List<Shared<Performance>> _sounding;
};

}  // namespace Kestrix::Sdk::Audio::Experimental
