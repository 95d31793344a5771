#pragma once

#include "client/media/audio/AudioComponent.h"
#include "client/media/audio/AudioEvent.h"
#include "client/media/audio/AudioSourcePool.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::Audio {

/// One started component on one source.
struct AudioSourceAndComponent final : Object {
    AudioComponent Component;
    /// Empty once the record has ended: the source may then be somebody else's.
    Handle<Engine::AudioSource> Source;
    Shared<AudioEvent> Instigator;
    /// On the audio clock, delays included.
    double StartedTime = 0;
    double EndTime = 0;
    bool IsFadingIn = false;
    bool IsFadingOut = false;

    bool IsFading() const { return IsFadingIn || IsFadingOut; }

    /// The component's volume times its event's.
    float FullVolume() const;
    void Stop();
};

/// Starts, follows, fades and stops components, on one pool of sources for loops and one for everything else.
class AudioComponentManager final : public Core::SingletonBehaviour<AudioComponentManager> {
public:
    static void Describe(TypeBuilder<AudioComponentManager>& type);

    void PlayComponent(AudioComponent& componentModel, float delay, const Shared<AudioEvent>& instigator,
                       const Handle<Engine::SceneObject>& target);
    void PlayComponent(const std::string& definitionId);
    void StopComponent(AudioSourceAndComponent& record);

private:
    using Record = Shared<AudioSourceAndComponent>;

    struct Lane {
        Shared<AudioSourcePool> Pool;
        /// In the order started.
        List<Record> Playing;
    };

    void OnCreate() override;
    void OnStart() override;

    Handle<Engine::Component> ChooseListener();
    void CreatePool(Lane& lane, Shared<AudioSourcePool> pool, int size, Shared<Engine::AudioMixerGroup> group);
    bool MayStart(const AudioComponent& component) const;
    /// The records of its kind whose sources hold its clip.
    int GetPlayCount(const AudioComponent& component) const;
    void SetUpSource(const Record& record, const Lane& lane);

    Engine::Routine CoEvaluateSources();
    void ProcessSources();
    Engine::Routine CoFadeOut(Record record);
    /// Gives the source back, and ends the record.
    void Finish(Lane& lane, const Record& record);
    void End(Lane& lane, const Record& record);

    Lane _oneShots;
    Lane _loops;
};

}  // namespace Kestrix::Sdk::Audio
