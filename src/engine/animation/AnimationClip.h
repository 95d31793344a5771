#pragma once

#include <string>
#include <vector>

#include "engine/animation/Easing.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Maths.h"

namespace Engine {

class SceneObject;

/// The values of one field over time.
struct AnimationTrack {
    struct Key {
        float Time = 0;
        Vec4 Value;
    };

    /// Level before the first key and after the last.
    Vec4 At(float time) const;

    /// The name of an object below the animated one, or a path of names; empty for the animated object itself.
    std::string Target;
    /// As `AnimatedField` takes it.
    std::string Field;
    /// Not empty, and in order.
    std::vector<Key> Keys;
    /// From each key to the next.
    Engine::Ease Ease = Ease::Linear;
    /// The values are added to what the field held before it was first animated.
    bool Relative = false;
    /// The target may be missing, as a joint that not every skeleton has.
    bool Optional = false;
};

/// Calls the handler of that name on each component of the animated object that has one; there need be none.
struct AnimationEvent {
    /// A handler with an argument receives the text, parsed to its type, or the number when there is no text.
    void SendTo(const SceneObject& object) const;

    float Time = 0;
    std::string Method;
    std::string Text;
    int Number = 0;
};

/// From a ".clip" file or a model. It names its targets, so it fits any tree that has those names.
class AnimationClip final : public Asset {
public:
    static void Describe(TypeBuilder<AnimationClip>& type);

    std::vector<Shared<Asset>> SubAssets() const override { return Parts; }

    /// Puts the events in order and makes the clip as long as its last key or event.
    void FitToContents();
    /// The place in the clip after playing for so long.
    float Wrap(float time) const;
    /// Adds the events that are met on playing from one time up to another. Both keep counting over loops.
    void CollectEvents(float from, float to, std::vector<AnimationEvent>& events) const;

    float Length = 0;
    bool Loops = false;
    std::vector<AnimationTrack> Tracks;
    /// In order of time.
    std::vector<AnimationEvent> Events;
    /// The clips of a file that holds several.
    std::vector<Shared<Asset>> Parts;
};

}  // namespace Engine
