#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/List.h"
#include "engine/animation/AnimationPlayer.h"

namespace Engine {

class ClipMixer;
class Timeline;

/// Plays or scrubs a timeline. An output animates the object bound to its stream name, else the object of that name
/// below the director (the director's own for an empty name), else nothing.
class Director final : public AnimationPlayer {
public:
    struct Binding {
        static void Describe(TypeBuilder<Binding>& type);

        std::string Stream;
        Handle<SceneObject> Target;
    };

    static void Describe(TypeBuilder<Director>& type);

    /// Goes on from the current time, or from the start when it had reached the end. There it stops, and its time
    /// stays.
    void Play();
    void Pause() { _playing = false; }
    /// Sets the time back to 0; the objects stay as they are.
    void Stop();
    bool IsPlaying() const { return _playing; }

    float Time() const { return _time; }
    /// Shows with the next `Evaluate` or frame of playing. The events in between are skipped.
    void SetTime(float seconds) { _time = seconds; }
    float Duration() const;
    /// Puts the objects where they are at the current time.
    void Evaluate();

    List<std::string> StreamNames() const;
    void Bind(const std::string& streamName, Handle<SceneObject> target);

    void Advance(float seconds) override;

    Shared<Engine::Timeline> Timeline;
    bool PlayOnEnable = false;
    bool Loops = false;

private:
    struct Stage {
        Handle<SceneObject> Target;
        std::shared_ptr<ClipMixer> Cues, Keyed;
    };

    void OnEnable() override;
    void OnDisable() override;
    Handle<SceneObject> TargetOf(const std::string& streamName) const;
    void SendEvents(float from, float to);

    List<Binding> _bindings;
    std::map<std::size_t, Stage> _stages;
    float _time = 0;
    bool _playing = false;
};

}  // namespace Engine
