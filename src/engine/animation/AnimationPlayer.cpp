/*
 * Advances the enabled players in the animation phase, through a hook that is set up by a
 * constant, each by the frame's time multiplied by its speed.
 */
#include "engine/animation/AnimationPlayer.h"

#include "core/types/Describe.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

void AdvancePlayers() {
    // Clips switch objects on and off, and with them other players.
    const std::vector<Handle<AnimationPlayer>> players(AnimationPlayer::AllEnabled().begin(),
                                                       AnimationPlayer::AllEnabled().end());
    for (const Handle<AnimationPlayer>& player : players) {
        // A player earlier in the copied list may have destroyed or disabled this one.
        if (!player || !player->IsActiveAndEnabled()) continue;
        Guarded([&] { player->Advance((player->Unscaled ? Time::UnscaledDelta() : Time::Delta()) * player->Speed); });
    }
}

const FrameHook c_advancePlayers{Phase::Animation, AdvancePlayers};

}  // namespace

DESCRIBE(AnimationPlayer) {
    type.Base<Component>().FIELDS(Speed, Unscaled);
}

}  // namespace Engine
