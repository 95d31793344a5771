#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// A parameter's name as a number; a name converts by itself.
struct ParameterId {
    constexpr ParameterId() = default;
    constexpr ParameterId(std::string_view name) {
        for (const char letter : name) Hash = (Hash ^ static_cast<unsigned char>(letter)) * 0x100000001B3;
    }
    constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
    ParameterId(const std::string& name) : ParameterId(std::string_view(name)) {}

    auto operator<=>(const ParameterId&) const = default;

    std::uint64_t Hash = 0xCBF29CE484222325;
};

/// A state machine as an ".animator" file describes it. See docs/animation.md.
class AnimatorController final : public Asset {
public:
    struct Parameter {
        ParameterId Id;
        double Default = 0;
        bool IsTrigger = false;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        AnimatorController::Parameter Parameter;
        Condition::Test Test = Test::NotEqual;
        double Value = 0;
    };

    struct Transition {
        std::size_t To = 0;
        std::vector<Condition> Conditions;
        /// The normalised time that the state must have reached.
        float After = 0;
        /// In seconds.
        float Fade = 0;
    };

    /// A clip that has the whole weight when the state's blend parameter is `At`.
    struct Motion {
        Shared<AnimationClip> Clip;
        float At = 0;
    };

    struct State {
        std::string Name;
        /// Not empty, in order of `At`.
        std::vector<Motion> Motions;
        float Speed = 1;
        std::optional<ParameterId> BlendParameter, SpeedParameter, OffsetParameter;
        std::vector<Transition> Transitions;
        /// Subclasses of `StateBehaviour`.
        std::vector<const TypeInfo*> Behaviours;
    };

    static void Describe(TypeBuilder<AnimatorController>& type);

    std::vector<Parameter> Parameters;
    /// Not empty; the first is the default.
    std::vector<State> States;
    std::vector<Transition> FromAnyState;
};

}  // namespace Engine
