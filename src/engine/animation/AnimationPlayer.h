#pragma once

#include "engine/scene/Listed.h"

namespace Engine {

/// A component that is advanced in the animation phase of every frame while it is enabled.
class AnimationPlayer : public Listed<AnimationPlayer> {
public:
    static void Describe(TypeBuilder<AnimationPlayer>& type);

    /// Plays on by so many seconds at once, whatever the speed.
    virtual void Advance(float seconds) = 0;

    float Speed = 1;
    /// Runs on real time, whatever the time scale.
    bool Unscaled = false;
};

}  // namespace Engine
