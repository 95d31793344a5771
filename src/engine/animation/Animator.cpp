/*
 * Runs a state machine in which each state plays one clip or a blend of two. Advance moves every
 * playback on, drops the covered ones, takes at most one due transition and poses the result. The
 * playbacks stand in order of age, the newest last, and new states fade in over the older ones.
 * Behaviour callbacks and clip events gather in a Pending on the way and run after the pose.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/types/Describe.h"
#include "engine/animation/ClipMixer.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

using Condition = AnimatorController::Condition;

// A state without motion still has a normalised time that can be waited for.
constexpr float c_lengthOfEmptyState = 1;

// A trigger is used up when its transition is taken, which is what lets DueTransition restart a
// state without doing so again and again.
bool UsesTrigger(const AnimatorController::Transition& transition) {
    return std::ranges::any_of(transition.Conditions,
                               [](const Condition& condition) { return condition.Parameter.IsTrigger; });
}

}  // namespace

// Callbacks and handlers may disable the animator or change its controller, and both clear the
// playbacks, so they wait until Advance has finished with that list.
struct Animator::Pending {
    std::vector<Action<>> Behaviours;
    std::vector<AnimationEvent> Events;
};

DESCRIBE(AnimatorController) {
    type.Base<Asset>();
}

DESCRIBE(StateBehaviour) {
    type.Base<Object>().Abstract();
}

DESCRIBE(Animator) {
    type.Base<AnimationPlayer>().PROPERTIES(Controller).Handler("SetTrigger", &Animator::Fire);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(Shared<AnimatorController> controller) {
    _controller = std::move(controller);
    // Playbacks and behaviours are tied to states of the old controller by address, so both go
    // with it; parameter values that were set remain.
    _playbacks.clear();
    _behaviours.clear();
}

AnimatorState Animator::CurrentState() const {
    // Nothing plays before the first Advance or after a disable, so the controller's first state
    // is reported.
    if (_playbacks.empty()) return _controller ? Snapshot({.Of = &_controller->States.front()}) : AnimatorState{};
    return Snapshot(_playbacks.end()[IsInTransition() ? -2 : -1]);
}

AnimatorState Animator::NextState() const {
    return IsInTransition() ? Snapshot(_playbacks.back()) : AnimatorState{};
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    Pending pending;
    // Going through Take gives the initial state its enter callback like any other.
    if (_playbacks.empty()) Take({}, pending);
    for (Playback& playback : _playbacks) PlayOn(playback, seconds, pending);
    DropFadedOut(pending);
    if (const Transition* transition = DueTransition()) Take(*transition, pending);

    Pose();
    for (const Action<>& callback : pending.Behaviours) Guarded(callback);
    for (const AnimationEvent& event : pending.Events) event.SendTo(Owner());
}

void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    // Parameter values are kept, but the next Advance starts from the initial state.
    _playbacks.clear();
}

double Animator::Value(ParameterId id) const {
    // A value that was set wins over the controller's default; an undeclared parameter reads as 0.
    if (const auto set = _values.find(id); set != _values.end()) return set->second;
    if (!_controller) return 0;
    const auto declared = std::ranges::find(_controller->Parameters, id, &AnimatorController::Parameter::Id);
    return declared == _controller->Parameters.end() ? 0 : declared->Default;
}

// The heavier one first.
std::array<Animator::Blend, 2> Animator::BlendOf(const State& state) const {
    const float at = state.BlendParameter ? GetFloat(*state.BlendParameter) : 0;
    const auto above = std::ranges::lower_bound(state.Motions, at, {}, &AnimatorController::Motion::At);
    if (above == state.Motions.begin()) return {Blend{above->Clip, 1}, {}};
    if (above == state.Motions.end()) return {Blend{above[-1].Clip, 1}, {}};
    // With motions at 0 and 1 and a parameter of 0.25, the lower clip weighs 0.75 and the upper
    // 0.25.
    const float share = InverseLerp(above[-1].At, above->At, at);
    const Blend lower{above[-1].Clip, 1 - share}, upper{above->Clip, share};
    return share < 0.5f ? std::array{lower, upper} : std::array{upper, lower};
}

float Animator::LengthOf(const State& state) const {
    float length = 0;
    // Clips of 1 and 2 seconds weighted 0.75 and 0.25 give 1.25 seconds, over which both run in
    // step.
    for (const Blend& blend : BlendOf(state)) length += blend.Clip ? blend.Clip->Length * blend.Weight : 0;
    return length > 0 ? length : c_lengthOfEmptyState;
}

float Animator::OffsetOf(const State& state) const {
    return state.OffsetParameter ? GetFloat(*state.OffsetParameter) : 0;
}

AnimatorState Animator::Snapshot(const Playback& playback) const {
    const State& state = *playback.Of;
    AnimatorState snapshot{state.Name, LengthOf(state) / state.Speed, playback.NormalizedTime, {}};
    for (const Blend& blend : BlendOf(state)) {
        if (blend.Weight > 0) snapshot.Clips.push_back(blend.Clip);
    }
    return snapshot;
}

void Animator::PlayOn(Playback& playback, float seconds, Pending& pending) {
    const State& state = *playback.Of;
    const float speed = state.Speed * (state.SpeedParameter ? GetFloat(*state.SpeedParameter) : 1);
    const float before = playback.NormalizedTime + OffsetOf(state);
    playback.NormalizedTime += seconds * speed / LengthOf(state);
    // Fading runs on the seconds passed in, not on the state's speed. Only a fade above 0 starts
    // below full weight, so the divisor is not 0.
    if (playback.Weight < 1) playback.Weight = Clamp01(playback.Weight + seconds / playback.FadeSeconds);

    const AnimationClip& clip = *BlendOf(state).front().Clip;
    // Going from 0.9 to 1.1 in a clip of 2 seconds collects what lies between 1.8 and 2.2.
    clip.CollectEvents(before * clip.Length, (playback.NormalizedTime + OffsetOf(state)) * clip.Length, pending.Events);
    Notify(playback, &StateBehaviour::OnStateUpdate, pending);
}

const Animator::Transition* Animator::DueTransition() const {
    const Playback& newest = _playbacks.back();
    const auto isDue = [&](const Transition& transition) {
        return (transition.After == 0 || newest.NormalizedTime >= transition.After) &&
               std::ranges::all_of(transition.Conditions, [&](const Condition& condition) { return Holds(condition); });
    };
    // These come before the newest state's own transitions, and the first that is due wins.
    for (const Transition& transition : _controller->FromAnyState) {
        // Only a trigger restarts a state; a lasting condition would do so every frame.
        const bool restarts = &_controller->States[transition.To] == newest.Of;
        if (isDue(transition) && (!restarts || UsesTrigger(transition))) return &transition;
    }
    const auto own = std::ranges::find_if(newest.Of->Transitions, isDue);
    return own == newest.Of->Transitions.end() ? nullptr : &*own;
}

bool Animator::Holds(const Condition& condition) const {
    const double value = Value(condition.Parameter.Id);
    switch (condition.Test) {
        case Condition::Test::Equal: return value == condition.Value;
        case Condition::Test::NotEqual: return value != condition.Value;
        case Condition::Test::Less: return value < condition.Value;
        case Condition::Test::Greater: return value > condition.Value;
    }
    return false;
}

void Animator::Take(const Transition& transition, Pending& pending) {
    for (const Condition& condition : transition.Conditions) {
        if (condition.Parameter.IsTrigger) ResetTrigger(condition.Parameter.Id);
    }
    _playbacks.push_back({.Of = &_controller->States[transition.To],
                          .Weight = transition.Fade > 0 ? 0.f : 1.f,
                          .FadeSeconds = transition.Fade});
    // Without a fade the new state is whole at once, so the older ones go here and get their exit
    // callback before the loop below could see them.
    DropFadedOut(pending);

    // A state that starts again has one set of behaviours: they leave the old playing of it before they enter the new.
    for (Playback& older : std::span(_playbacks).first(_playbacks.size() - 1)) {
        if (older.Of != _playbacks.back().Of) continue;
        Notify(older, &StateBehaviour::OnStateExit, pending);
        // Set after the call, as Notify skips a playback with this mark; it later spares the
        // playback a second exit.
        older.HasExited = true;
    }
    Notify(_playbacks.back(), &StateBehaviour::OnStateEnter, pending);
}

void Animator::DropFadedOut(Pending& pending) {
    const auto lastWhole = std::find_if(_playbacks.rbegin(), _playbacks.rend(),
                                        [](const Playback& playback) { return playback.Weight >= 1; });
    // Some playback must have full weight, or there is nothing to step back to. With weights 1, 1
    // and 0.4 the first is dropped.
    const auto kept = lastWhole.base() - 1;
    for (const Playback& hidden : std::span(_playbacks.begin(), kept))
        Notify(hidden, &StateBehaviour::OnStateExit, pending);
    _playbacks.erase(_playbacks.begin(), kept);
}

void Animator::Notify(const Playback& playback, void (StateBehaviour::*callback)(Animator&, const AnimatorState&),
                      Pending& pending) {
    if (playback.HasExited || playback.Of->Behaviours.empty()) return;
    // One set of behaviours is made at the first need and reused when the state plays again.
    auto& behaviours = _behaviours[playback.Of];
    if (behaviours.empty()) {
        for (const TypeInfo* type : playback.Of->Behaviours) behaviours.push_back(type->Create<StateBehaviour>());
    }
    for (const Shared<StateBehaviour>& behaviour : behaviours) {
        // The snapshot is taken now, as the playback may be gone when the callback runs.
        pending.Behaviours.push_back(
            Bind(this, [=, this, state = Snapshot(playback)] { (*behaviour.*callback)(*this, state); }));
    }
}

void Animator::Pose() {
    if (!_mixer) _mixer = std::make_unique<ClipMixer>(Owner(), ClipMixer::Unanimated::ReturnsToRest);
    float left = 1;
    for (auto playback = _playbacks.rbegin(); playback != _playbacks.rend(); ++playback) {
        // From the newest down, each takes its eased share of what is left: a newest at 0.5 gets
        // half, and a whole one below it gets the rest.
        const float weight = left * Eased(Ease::InOutSine, playback->Weight);
        left -= weight;
        const float time = playback->NormalizedTime + OffsetOf(*playback->Of);
        for (const Blend& blend : BlendOf(*playback->Of)) {
            if (blend.Clip) _mixer->Add(blend.Clip, blend.Clip->Wrap(time * blend.Clip->Length), weight * blend.Weight);
        }
    }
    _mixer->Apply();
}

}  // namespace Engine
