/*
 * Puts a randomly chosen figure in place and leads it through a randomly chosen sequence without
 * end. On creation the sequence is picked before the figure is made, because the sequence names
 * the prop the figure holds. Enabling starts the performance with that sequence and the figure's
 * animator, and disabling stops it, so a node enabled again starts its sequence anew with the same
 * figure. Animations and props are looked up by name in the shared holder.
 */
#include "game/location/crowd/CrowdCharacterNode.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "game/location/RandomPick.h"

namespace Velmora {
namespace {

using namespace Engine;

const CrowdCharacterAnimationHolder& Repertoire() {
    return *CrowdCharacterAnimationHolder::Instance();
}

void ResetTransform(SceneObject& object) {
    // Drops any offset the template came with, so that the copy sits right on its parent.
    object.SetLocalPose({}, {}, Vec3(1));
}

}  // namespace

DESCRIBE(CrowdCharacter) {
    type.Base<Component>().FIELDS(_animator, _itemPosition);
}

Handle<Animator> CrowdCharacter::Animator() const {
    return _animator ? _animator : GetComponent<Engine::Animator>();
}

DESCRIBE(CrowdCharacterHolder) {
    type.Base<AssetHolder>().FIELDS(Characters);
}

Handle<CrowdCharacter> CrowdCharacterHolder::operator[](std::string_view name) const {
    // Every entry of the list must be set, since the search goes through each one to its object.
    return Characters.Find([&](const auto& character) { return character->Owner().Name() == name; });
}

DESCRIBE(AnimationSequenceWithChance) {
    type.REQUIRED_FIELDS(Name).FIELDS(Weight);
}

DESCRIBE(CrowdCharacterNode) {
    type.Base<Component>().REQUIRED_FIELDS(_animationSequences).FIELDS(_node, _characters, _minWaitTimeForAnimation);
}

void CrowdCharacterNode::OnCreate() {
    if (!_node) _node = &Owner();
    if (_characters.empty()) _characters = CrowdCharacterHolder::Instance()->Characters;
    _sequence = Repertoire().Sequence(PickByWeight(_animationSequences).Name);
    LoadCharacter();
}

void CrowdCharacterNode::LoadCharacter() {
    _node->DestroyChildren();
    const Handle<CrowdCharacter> character = Instantiate(PickAny(_characters), _node.Get());
    ResetTransform(character->Owner());
    _animator = character->Animator();

    const AnimationPropStateParameters props = Repertoire().Prop(_sequence.PropName);
    const Handle<SceneObject> prop = props.GetProp();
    // A prop entry with "none" in its name, in any case, means empty hands even if it lists
    // objects. Its parameters are then left unapplied, as they are when there is no prop.
    if (!prop || Strings::ToLower(props.Name).find("none") != std::string::npos) return;
    ResetTransform(*Instantiate(prop, &character->PropTransform()));
    props.ApplyTo(*_animator);
}

void CrowdCharacterNode::OnEnable() {
    // An unknown sequence name leaves a sequence without steps, and Perform would take a remainder
    // by zero with it.
    if (!_sequence.AnimationSets.empty()) StartRoutine(Perform());
}

Routine CrowdCharacterNode::Perform() {
    const auto& steps = _sequence.AnimationSets;
    int step = _sequence.StartAtRandomStep ? Random::Range(0, steps.Count()) : 0;
    // A sequence without a head start leaves the state machine's own offset alone.
    const bool startsAhead = !Approximately(_sequence.MaxStartOffset, 0);
    const float headStart = startsAhead ? Random::Range(0.f, _sequence.MaxStartOffset) : 0;
    if (startsAhead) _animator->SetFloat("AnimationOffset", headStart);

    std::string animation = PickByWeight(steps[step].Entries).Animation;
    // The head start is a fraction of a cycle and shortens only the first wait: with 0.2 it ends
    // at 0.8 cycles instead of 1.
    for (float end = 1 - headStart;;) {
        Repertoire()[animation].ApplyTo(*_animator);
        co_await WaitForEndOfAnimation(animation, end);

        step = (step + 1) % steps.Count();
        // The previous name decides how the next end is counted. When the same animation is picked
        // three times in a row without a head start, the waits end at 1, 2 and 3 cycles; a
        // different animation starts again at 1.
        const std::string last = std::exchange(animation, PickByWeight(steps[step].Entries).Animation);
        // A state that goes on keeps counting its cycles.
        end = animation == last ? end + 1 : 1;
    }
}

// The name is taken by value because the routine is suspended and resumed, and its conditions go
// on reading it.
Routine CrowdCharacterNode::WaitForEndOfAnimation(std::string stateName, float normalizedTime) {
    co_await Seconds(_minWaitTimeForAnimation);
    // The animator's state must bear the same name as the animation entry, or the sequence waits
    // here.
    co_await Until([&] { return _animator->CurrentState().IsName(stateName); });
    // Leaving the state also ends the wait, so a state that moves on by itself before the given
    // time does not hold up the sequence.
    co_await While([&] {
        const AnimatorState state = _animator->CurrentState();
        return state.IsName(stateName) && state.NormalizedTime < normalizedTime;
    });
}

}  // namespace Velmora
