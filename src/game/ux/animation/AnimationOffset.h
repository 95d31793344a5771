#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Keeps a crowd from idling in step, through the parameter "AnimationOffset" of the machine beside it.
class AnimationOffset : public Engine::Component {
public:
    static void Describe(TypeBuilder<AnimationOffset>& type);

protected:
    void OnCreate() override;
};

/// Also sets "TransitToNext", after a random number of seconds below `RandomMax`.
class AnimationOffsetAdvanced final : public AnimationOffset {
public:
    static void Describe(TypeBuilder<AnimationOffsetAdvanced>& type);

    int RandomMax = 8;

private:
    void OnCreate() override;
    Engine::Routine CoTransit();
};

}  // namespace Velmora
