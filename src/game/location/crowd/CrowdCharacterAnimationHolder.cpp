/*
 * Describes what a crowd figure can do and hands it to an animator. A state is a list of
 * parameters that are applied one by one, and a prop entry adds weighted objects to choose from.
 * Sequences refer to animations and props by name, and the holder's lookups turn those names into
 * entries.
 */
#include "game/location/crowd/CrowdCharacterAnimationHolder.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "game/location/RandomPick.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(AnimationParameters) {
    type.REQUIRED_FIELDS(Name).FIELDS(Type, Bool, Float, Int);
}

void AnimationParameters::ApplyTo(Animator& animator) const {
    // The kind decides which one of the value fields is read; the others have no effect.
    switch (Type) {
        case Kind::Float: return animator.SetFloat(Name, Float);
        case Kind::Int: return animator.SetInteger(Name, Int);
        case Kind::Bool: return animator.SetBool(Name, Bool);
        case Kind::Trigger: return Bool ? animator.SetTrigger(Name) : animator.ResetTrigger(Name);
    }
}

DESCRIBE(AnimationStateParameters) {
    type.REQUIRED_FIELDS(Name).FIELDS(Parameters);
}

void AnimationStateParameters::ApplyTo(Animator& animator) const {
    // Parameters are applied in list order, so when a value is listed twice the later one stays.
    for (const AnimationParameters& parameter : Parameters) parameter.ApplyTo(animator);
}

DESCRIBE(SceneObjectWithChance) {
    type.FIELDS(Object, Weight);
}

DESCRIBE(AnimationPropStateParameters) {
    type.Base<AnimationStateParameters>().FIELDS(Props);
}

Handle<SceneObject> AnimationPropStateParameters::GetProp() const {
    // An unknown prop name also ends up here without a prop, because the holder then returns an
    // entry with an empty list.
    return Props.empty() ? nullptr : PickByWeight(Props).Object;
}

DESCRIBE(CrowdCharacterAnimationSetEntry) {
    type.REQUIRED_FIELDS(Animation).FIELDS(Weight);
}

DESCRIBE(CrowdCharacterAnimationSet) {
    type.REQUIRED_FIELDS(Entries);
}

DESCRIBE(CrowdCharacterAnimationSetSequence) {
    type.REQUIRED_FIELDS(Name, AnimationSets).FIELDS(PropName, MaxStartOffset, StartAtRandomStep);
}

DESCRIBE(CrowdCharacterAnimationHolder) {
    type.Base<AssetHolder>().FIELDS(Animations, PropParameters, Sequences);
}

}  // namespace Velmora
