/*
 * Keeps a list of tweens per host and advances the playing ones in the animation phase of each
 * frame. A tween moves its time by its direction and passes the eased share to its callback
 * through `Show`. Losing its owner, by `Kill` or by the owner's end, makes it dead, and the next
 * frame's pass drops it from the list.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// Keeps the division in `Show` away from zero.
constexpr float c_shortestDuration = 1e-4f;

List<Shared<Tween>>& AllTweens() {
    return PerHost<List<Shared<Tween>>>();
}

// Returns a list of its own, so callbacks may add or kill tweens while a caller walks it.
template <class Predicate>
List<Shared<Tween>> Living(Predicate matches) {
    List<Shared<Tween>> found;
    for (const Shared<Tween>& tween : AllTweens()) {
        if (tween->IsAlive() && matches(*tween)) found.Add(tween);
    }
    return found;
}

void AdvanceTweens() {
    std::erase_if(AllTweens(), [](const Shared<Tween>& tween) { return !tween->IsAlive(); });
    // A tween started by a callback in this loop is not in the copy and first moves in the next
    // frame.
    for (const Shared<Tween>& tween : Living([](const Tween& tween) { return tween.IsPlaying(); })) {
        Guarded([&] { tween->Advance(tween->Unscaled ? Time::UnscaledDelta() : Time::Delta()); });
    }
}

const FrameHook c_advanceTweens{Phase::Animation, AdvanceTweens};

}  // namespace

Tween::Tween(const Object& owner, float seconds, Action<float> apply)
    : _owner(&owner), _duration(std::max(seconds, c_shortestDuration)), _apply(std::move(apply)) {}

Shared<Tween> Tween::Start(const Object& owner, float seconds, Action<float> apply) {
    const Shared<Tween> tween = Prepare(owner, seconds, std::move(apply));
    tween->_reusable = false;
    tween->Play();
    return tween;
}

Shared<Tween> Tween::Prepare(const Object& owner, float seconds, Action<float> apply) {
    return AllTweens().emplace_back(New<Tween>(owner, seconds, std::move(apply)));
}

void Tween::PlayInSequence(List<Shared<Tween>> tweens, Action<> onComplete) {
    // From the last to the first, so that a field which several share ends up at the first one's start.
    Action<> next = std::move(onComplete);
    // For tweens a and b, b is given `onComplete` and a is given b's `Play`; the last line then
    // plays a. `Rewind` clears `_next`, so it has to come before the assignment. An empty list
    // calls `onComplete` at once.
    for (auto tween = tweens.rbegin(); tween != tweens.rend(); ++tween) {
        (*tween)->Rewind();
        (*tween)->_next = std::move(next);
        next = Bind(tween->Get(), &Tween::Play);
    }
    if (next) next();
}

List<Shared<Tween>> Tween::WithId(std::string_view id) {
    return Living([&](const Tween& tween) { return tween.Id == id; });
}

List<Shared<Tween>> Tween::WithTarget(const SceneObject& target) {
    return Living([&](const Tween& tween) { return tween.Target.Get() == &target; });
}

void Tween::Play() {
    if (!_complete) _direction = 1;
}

void Tween::PlayBackwards() {
    _complete = false;
    // At time 0 there is nothing to go back over, so it stays still.
    _direction = _time > 0 ? -1 : 0;
}

void Tween::Rewind() {
    _time = 0;
    _direction = 0;
    _complete = false;
    // A rewound tween leaves its sequence: completing it later no longer starts the next one.
    _next = nullptr;
    Show();
}

void Tween::Restart() {
    Rewind();
    Play();
}

void Tween::Complete() {
    if (_complete || Loops < 0 || !IsAlive()) return;
    // The callbacks below may lead to the list dropping its share while this still runs.
    const Shared<Tween> keptAlive = Share(this);
    _time = End();
    _direction = 0;
    _complete = true;
    Show();

    // Taken before `Kill`, after which `IsAlive` is false. If `Show` ended the owner, `OnComplete`
    // is skipped but the sequence goes on.
    const Action<> onComplete = IsAlive() ? OnComplete : nullptr, next = std::exchange(_next, nullptr);
    if (!_reusable) Kill();
    if (onComplete) onComplete();
    if (next) next();
}

void Tween::Kill() {
    _owner = {};
}

void Tween::Advance(float seconds) {
    if (!IsPlaying()) return;
    _time += seconds * float(_direction);
    if (_direction > 0 && _time >= End()) return Complete();
    // Going backwards, it does not wait out the delay again.
    if (_direction < 0 && _time <= Delay) return Rewind();
    if (_time > Delay) Show();
}

float Tween::End() const {
    return Loops < 0 ? std::numeric_limits<float>::infinity() : Delay + _duration * float(std::max(Loops, 1));
}

void Tween::Show() {
    if (!IsAlive()) return;
    // A complete tween uses the whole number of runs, free of rounding in the time.
    const float runs = _complete ? float(std::max(Loops, 1)) : std::max(_time - Delay, 0.f) / _duration;
    // Rounding up less 1 makes a run include its end: 1 run shows share 1 of run 0, not the start
    // of run 1. With `Yoyo`, 1.25 runs are 0.25 into run 1, which goes backwards and shows 0.75.
    const float run = std::max(std::ceil(runs) - 1, 0.f);
    const bool backwards = Yoyo && std::fmod(run, 2.f) == 1;
    _apply(Eased(Ease, backwards ? 1 - (runs - run) : runs - run));
}

void Tweens::Play(std::string_view id) {
    for (const Shared<Tween>& tween : Tween::WithId(id)) tween->Play();
}

void Tweens::PlayBackwards(std::string_view id) {
    for (const Shared<Tween>& tween : Tween::WithId(id)) tween->PlayBackwards();
}

void Tweens::Rewind(std::string_view id) {
    const List<Shared<Tween>> tweens = Tween::WithId(id);
    // Last to first, so a field that several share ends at the start of the first one made.
    std::for_each(tweens.rbegin(), tweens.rend(), [](const Shared<Tween>& tween) { tween->Rewind(); });
}

}  // namespace Engine
