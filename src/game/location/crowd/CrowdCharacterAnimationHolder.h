#pragma once

#include "runtime/AssetHolder.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Velmora {

/// A value for one parameter of a state machine.
struct AnimationParameters {
    enum class Kind { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

    static void Describe(TypeBuilder<AnimationParameters>& type);

    std::string Name;
    Kind Type = Kind::Bool;
    /// Also sets or resets a trigger.
    bool Bool = false;
    float Float = 0;
    int32_t Int = 0;

    void ApplyTo(Engine::Animator& animator) const;
};
ENUM_NAMES(AnimationParameters::Kind, Float, Int, Bool, Trigger);

/// What leads a state machine into the state of this name.
struct AnimationStateParameters {
    static void Describe(TypeBuilder<AnimationStateParameters>& type);

    std::string Name;
    List<AnimationParameters> Parameters;

    void ApplyTo(Engine::Animator& animator) const;
};

struct SceneObjectWithChance {
    static void Describe(TypeBuilder<SceneObjectWithChance>& type);

    Handle<Engine::SceneObject> Object;
    int32_t Weight = 1;
};

/// Things to hold, and the parameters that go with holding one.
struct AnimationPropStateParameters : AnimationStateParameters {
    static void Describe(TypeBuilder<AnimationPropStateParameters>& type);

    List<SceneObjectWithChance> Props;

    /// By weight; empty when there are none.
    Handle<Engine::SceneObject> GetProp() const;
};

struct CrowdCharacterAnimationSetEntry {
    static void Describe(TypeBuilder<CrowdCharacterAnimationSetEntry>& type);

    std::string Animation;
    int32_t Weight = 0;
};

/// The animations that may be played at one step of a sequence.
struct CrowdCharacterAnimationSet {
    static void Describe(TypeBuilder<CrowdCharacterAnimationSet>& type);

    List<CrowdCharacterAnimationSetEntry> Entries;
};

struct CrowdCharacterAnimationSetSequence {
    static void Describe(TypeBuilder<CrowdCharacterAnimationSetSequence>& type);

    std::string Name;
    std::string PropName;
    /// In cycles of the first animation.
    float MaxStartOffset = 0.3f;
    bool StartAtRandomStep = true;
    List<CrowdCharacterAnimationSet> AnimationSets;
};

/// What the people of a crowd do. The first entry of a name counts, and an unknown name gives an empty one.
class CrowdCharacterAnimationHolder final : public Kestrix::Sdk::Core::AssetHolder<CrowdCharacterAnimationHolder> {
public:
    static void Describe(TypeBuilder<CrowdCharacterAnimationHolder>& type);

    List<AnimationStateParameters> Animations;
    List<AnimationPropStateParameters> PropParameters;
    List<CrowdCharacterAnimationSetSequence> Sequences;

    AnimationStateParameters operator[](std::string_view name) const { return Named(Animations, name); }
    AnimationPropStateParameters Prop(std::string_view name) const { return Named(PropParameters, name); }
    CrowdCharacterAnimationSetSequence Sequence(std::string_view name) const { return Named(Sequences, name); }

private:
    template <class T>
    static T Named(const List<T>& entries, std::string_view name) {
        return entries.Find([&](const T& entry) { return !name.empty() && entry.Name == name; });
    }
};

}  // namespace Velmora
