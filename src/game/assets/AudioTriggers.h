#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class AudioListener;
}

// Sound and music for scenes, templates and animations that have no code of their own.

namespace Velmora::Audio {

/// Receives the sound events of animation clips.
class PlayAnimationAudio : public Engine::Component {
public:
    static void Describe(TypeBuilder<PlayAnimationAudio>& type);

    virtual void PlayAudio(const std::string& eventName);
    virtual void PlayPositionalAudio(const std::string& eventName);
};

/// Plays an event each time it is enabled, and stops it when disabled.
class PlayAudioEvent final : public Engine::Component {
public:
    static void Describe(TypeBuilder<PlayAudioEvent>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine CoPlay();
    Handle<Engine::SceneObject> Target() const;

    std::string _audioEventName;
    float _delay = 0;
    bool _playPositional = false;
    Engine::RoutineHandle _waiting;
};

/// For an object with a button. `<Button clickSound="...">` adds one.
class PlayAudioEventOnClick final : public Engine::Component {
public:
    static void Describe(TypeBuilder<PlayAudioEventOnClick>& type);

private:
    void OnCreate() override;

    std::string _audioEventName;
};

/// Starts a track shortly after its scene. The track outlives the scene.
class StartMusicTrack final : public Engine::Component {
public:
    static void Describe(TypeBuilder<StartMusicTrack>& type);

private:
    void OnStart() override;
    Engine::Routine CoStartTrack();

    std::string _trackName;
    bool _stopOthers = false;
    bool _dontStopIfSame = false;
};

/// Lets cameras hand the listening on: the one enabled last hears, and gives back to the one before it.
class AudioListenerInstance final : public Engine::Component {
public:
    static void Describe(TypeBuilder<AudioListenerInstance>& type);

    static Handle<AudioListenerInstance> Instance();

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetListening(bool listening);

    /// By default the one on the same object.
    Handle<Engine::AudioListener> _listener;
    Handle<AudioListenerInstance> _lastInstance;
};

}  // namespace Velmora::Audio
