#include "game/combat/events/AttackEventBehaviour.h"

#include <limits>

#include "core/types/Describe.h"
#include "game/combat/character/CharacterAnimation.h"

namespace Velmora::Core {
namespace {

using namespace Engine;

constexpr std::string_view c_hitEventName = "HitEvent";

}  // namespace

DESCRIBE(AttackEventBehaviour) {
    type.Base<StateBehaviour>();
}

void AttackEventBehaviour::OnStateEnter(Animator& animator, const AnimatorState& state) {
    if (!_character) _character = animator.GetComponent<CharacterAnimation>();
    Init(state);
}

void AttackEventBehaviour::OnStateUpdate(Animator&, const AnimatorState& state) {
    if (!_isInitialized) Init(state);
    CheckHitEvents(state.NormalizedTime);
}

void AttackEventBehaviour::OnStateExit(Animator&, const AnimatorState&) {
    CheckHitEvents(std::numeric_limits<float>::infinity());
    _isInitialized = false;
}

void AttackEventBehaviour::Init(const AnimatorState& state) {
    for (const Shared<AnimationClip>& clip : state.Clips) {
        _hitEvents.clear();
        for (const AnimationEvent& event : clip->Events) {
            if (event.Method == c_hitEventName) _hitEvents.Add(clip->Length > 0 ? event.Time / clip->Length : 0);
        }
        if (!_hitEvents.empty()) _character->CurrentAttackEndTime(clip->Length);
    }
    _isInitialized = !_hitEvents.empty();
}

void AttackEventBehaviour::CheckHitEvents(float normalizedTime) {
    while (!_hitEvents.empty() && normalizedTime >= _hitEvents[0]) {
        _hitEvents.RemoveAt(0);
        _character->HitEventCallback(_hitEvents.Count());
    }
}

}  // namespace Velmora::Core
