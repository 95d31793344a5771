/*
 * Gives each animator a random offset when it is created, and in the advanced form a delayed
 * change of state as well.
 */
#include "game/ux/animation/AnimationOffset.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Random.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(AnimationOffset) {
    type.Base<Component>();
}

void AnimationOffset::OnCreate() {
    const Handle<Animator> animator = GetComponent<Animator>();
    if (!animator) return;
    // The range follows the current state: a length of 2 gives an offset between 0 and 2.
    animator->SetFloat("AnimationOffset", Random::Range(0.f, animator->CurrentState().Length));
}

DESCRIBE(AnimationOffsetAdvanced) {
    type.Base<AnimationOffset>().FIELDS(RandomMax);
}

void AnimationOffsetAdvanced::OnCreate() {
    AnimationOffset::OnCreate();
    StartRoutine(CoTransit());
}

Routine AnimationOffsetAdvanced::CoTransit() {
    // Whole seconds only: a RandomMax of 8 waits 0 to 7.
    co_await Seconds(float(Random::Range(0, RandomMax)));
    // Looked up after the wait, since the animator may be gone by then.
    if (const Handle<Animator> animator = GetComponent<Animator>()) animator->SetBool("TransitToNext", true);
}

}  // namespace Velmora
