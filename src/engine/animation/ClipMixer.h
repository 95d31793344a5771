#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/animation/AnimatedField.h"
#include "engine/animation/AnimationClip.h"

namespace Engine {

/// The object itself for an empty name, else the one below it with that path or name.
Handle<SceneObject> FindAnimationTarget(SceneObject& root, const std::string& name);

/// Blends clips onto one tree. It finds a clip's fields when it first meets the clip, and logs those that it cannot.
class ClipMixer {
public:
    /// What becomes of a field that the clips of this frame no longer animate.
    enum class Unanimated { Stays, ReturnsToRest };

    ClipMixer(SceneObject& root, Unanimated unanimated) : _root(&root), _unanimated(unanimated) {}

    /// Where the weights of a field add up to less than 1, the rest is the value that it had when it was found.
    void Add(const Shared<AnimationClip>& clip, float time, float weight = 1);
    /// Writes what has been added since the last call.
    void Apply();

private:
    struct Slot {
        AnimatedField Field;
        Vec4 Rest;
        Vec4 Sum{};
        float Weight = 0;
        bool IsAtRest = true;

        void Add(Vec4 value, float weight);
    };

    /// A slot's index for each track; none for a track without a field.
    using Binding = std::vector<std::optional<std::size_t>>;

    const Binding& Bind(const Shared<AnimationClip>& clip);
    std::optional<std::size_t> SlotOf(const AnimationClip& clip, const AnimationTrack& track);

    Handle<SceneObject> _root;
    Unanimated _unanimated;
    std::deque<Slot> _slots;
    std::map<std::pair<std::string, std::string>, std::size_t> _slotsByName;
    std::vector<std::pair<Shared<AnimationClip>, Binding>> _bindings;
};

}  // namespace Engine
