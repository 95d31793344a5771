#pragma once

#include <string>
#include <string_view>

#include "core/List.h"
#include "core/Object.h"
#include "engine/animation/Easing.h"

namespace Engine {

class SceneObject;

/// Runs a number from 0 to 1 over time, after a delay. It ends for good with its owner, so its callbacks may capture
/// that owner's `this`.
class Tween final : public Object {
public:
    /// A tween that plays from this frame on and is forgotten when it completes.
    ///
    ///     Tween::Start(*this, 0.5f, [this](float t) { _group->SetAlpha(t); })->OnComplete = [this] { Close(); };
    static Shared<Tween> Start(const Object& owner, float seconds, Action<float> apply);
    /// One that waits to be played, and can be found and played again for as long as its owner lives.
    static Shared<Tween> Prepare(const Object& owner, float seconds, Action<float> apply);
    /// Rewinds the tweens, plays them one after another, then calls back.
    static void PlayInSequence(List<Shared<Tween>> tweens, Action<> onComplete);

    /// Each in the order in which they were made.
    static List<Shared<Tween>> WithId(std::string_view id);
    static List<Shared<Tween>> WithTarget(const SceneObject& target);

    /// From where it is; a complete tween has to be rewound first.
    void Play();
    void PlayBackwards();
    void Pause() { _direction = 0; }
    /// Stops at the start, delay included, and shows it.
    void Rewind();
    void Restart();
    /// Jumps to the end and calls `OnComplete`, unless it is there already.
    void Complete();
    /// Stops where it is for good, without calling back.
    void Kill();

    bool IsPlaying() const { return _direction != 0 && IsAlive(); }
    bool IsComplete() const { return _complete; }

    void Advance(float seconds);

    std::string Id;
    Handle<SceneObject> Target;
    float Delay = 0;
    Engine::Ease Ease = Ease::OutQuad;
    /// How often it runs; -1 for ever.
    int Loops = 1;
    /// Every other run goes backwards.
    bool Yoyo = false;
    bool Unscaled = false;
    Action<> OnComplete;

    Tween(const Object& owner, float seconds, Action<float> apply);
    bool IsAlive() const { return _owner.IsAlive(); }

private:
    float End() const;
    void Show();

    Lifetime _owner;
    float _duration;
    Action<float> _apply;
    Action<> _next;
    float _time = 0;
    int _direction = 0;
    bool _complete = false;
    bool _reusable = true;
};

/// The same for every tween with an id.
namespace Tweens {

void Play(std::string_view id);
void PlayBackwards(std::string_view id);
void Rewind(std::string_view id);

}  // namespace Tweens
}  // namespace Engine
