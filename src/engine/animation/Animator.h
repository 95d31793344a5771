#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"

namespace Engine {

class Animator;
class ClipMixer;

/// A state as it is being played. All empty for no state.
struct AnimatorState {
    bool IsName(std::string_view name) const { return Name == name; }

    std::string Name;
    /// In seconds, at the state's speed.
    float Length = 0;
    /// The time in the state over its length. It keeps rising past 1, whether or not the clip loops.
    float NormalizedTime = 0;
    /// Those that have any weight.
    std::vector<Shared<AnimationClip>> Clips;
};

/// Code attached to a state by its class name. Each animator has instances of its own.
class StateBehaviour : public Object {
public:
    static void Describe(TypeBuilder<StateBehaviour>& type);

    /// As the state begins to fade in.
    virtual void OnStateEnter(Animator&, const AnimatorState&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorState&) {}
    /// Once it has faded out.
    virtual void OnStateExit(Animator&, const AnimatorState&) {}
};

/// Runs a state machine on its object. It starts again at the default state each time it is enabled, and keeps its
/// parameters. Setting a parameter that the controller lacks is harmless.
class Animator final : public AnimationPlayer {
public:
    static void Describe(TypeBuilder<Animator>& type);

    Animator();
    ~Animator() override;

    const Shared<AnimatorController>& Controller() const { return _controller; }
    /// Without one it leaves its object alone.
    void SetController(Shared<AnimatorController> controller);

    void SetBool(ParameterId id, bool value) { _values[id] = value; }
    void SetInteger(ParameterId id, int value) { _values[id] = value; }
    void SetFloat(ParameterId id, float value) { _values[id] = value; }
    /// Stays set until a transition uses it.
    void SetTrigger(ParameterId id) { SetBool(id, true); }
    void ResetTrigger(ParameterId id) { SetBool(id, false); }
    bool GetBool(ParameterId id) const { return Value(id) != 0; }
    int GetInteger(ParameterId id) const { return int(Value(id)); }
    float GetFloat(ParameterId id) const { return float(Value(id)); }

    /// During a cross-fade, the state being left.
    AnimatorState CurrentState() const;
    /// The state being entered, during a cross-fade.
    AnimatorState NextState() const;
    bool IsInTransition() const { return _playbacks.size() > 1; }

    void Advance(float seconds) override;

private:
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    struct Playback {
        const State* Of = nullptr;
        float NormalizedTime = 0;
        /// How far it has faded in over those before it.
        float Weight = 1;
        float FadeSeconds = 0;
        bool HasExited = false;
    };

    /// One clip of a state, with its share.
    struct Blend {
        Shared<AnimationClip> Clip;
        float Weight = 0;
    };

    /// Callbacks wait until the machine is in order again, so that they may do anything to it.
    struct Pending;

    void OnDisable() override;
    void Fire(const std::string& trigger) { SetTrigger(trigger); }

    double Value(ParameterId id) const;
    std::array<Blend, 2> BlendOf(const State& state) const;
    float LengthOf(const State& state) const;
    float OffsetOf(const State& state) const;
    AnimatorState Snapshot(const Playback& playback) const;

    void PlayOn(Playback& playback, float seconds, Pending& pending);
    const Transition* DueTransition() const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void Take(const Transition& transition, Pending& pending);
    void DropFadedOut(Pending& pending);
    void Notify(const Playback& playback, void (StateBehaviour::*callback)(Animator&, const AnimatorState&),
                Pending& pending);
    void Pose();

    Shared<AnimatorController> _controller;
    std::map<ParameterId, double> _values;
    /// Oldest first; empty until the first frame.
    std::vector<Playback> _playbacks;
    std::map<const State*, std::vector<Shared<StateBehaviour>>> _behaviours;
    std::unique_ptr<ClipMixer> _mixer;
};

}  // namespace Engine
