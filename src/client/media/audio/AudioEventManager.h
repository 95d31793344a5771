#pragma once

#include "client/media/audio/AudioEvent.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::Audio {

/// Plays and stops sound events by name. A described text that holds such a name is `CheckedAs{"sound"}`.
class AudioEventManager final : public Core::SingletonBehaviour<AudioEventManager> {
public:
    using Target = Handle<Engine::SceneObject>;

    static void Describe(TypeBuilder<AudioEventManager>& type);

    /// With a target, the sound comes from there. An unknown name plays nothing.
    void PlayEvent(const std::string& eventName, const Target& target = {});
    /// After that much real time.
    void PlayEvent(const std::string& eventName, float delay, const Target& target);

    /// Every instance, or else the first that has no target.
    void StopEvent(const std::string& eventName, bool stopAllInstances);
    /// The first instance on that target.
    void StopEvent(const std::string& eventName, const Target& target);
    /// Without this, a pointer would be taken for the flag.
    void StopEvent(const std::string& eventName, Engine::SceneObject* target) { StopEvent(eventName, Target(target)); }
    void StopEvent(const Shared<AudioEvent>& eventToStop);

    bool IsEventPlaying(const std::string& eventName) const { return static_cast<bool>(FirstNamed(eventName)); }
    bool IsEventPlaying(const Shared<AudioEvent>& audioEvent) const { return _playingEvents.Contains(audioEvent); }
    const List<Shared<AudioEvent>>& PlayingEvents() const { return _playingEvents; }

    /// Acts on the first instance. `reverse` undoes the parameter.
    void ApplyParameter(const std::string& eventName, const std::string& parameterName, bool reverse);

private:
    void OnCreate() override;
    void OnStart() override;

    Shared<AudioEvent> FirstNamed(const std::string& eventName) const;
    void OnEventStopped(AudioEvent& stoppedEvent);
    Engine::Routine CoPlayDelayed(std::string eventName, float delay, Target target);
    Engine::Routine CoUpdateParameters();
    void UpdateParameter(AudioEvent& event, const Shared<RuntimeParameter>& parameter);

    List<Shared<AudioEvent>> _playingEvents;
};

}  // namespace Kestrix::Sdk::Audio
