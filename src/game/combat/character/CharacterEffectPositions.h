#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Where effects appear on a character. Each may be absent.
struct CharacterEffectPositions {
    static void Describe(TypeBuilder<CharacterEffectPositions>& type);

    Handle<Engine::SceneObject> Head, Torso, RightHand, LeftHand, RightFoot, LeftFoot;
};

}  // namespace Velmora
