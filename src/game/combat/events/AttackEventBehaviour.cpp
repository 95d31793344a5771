#include "game/combat/events/AttackEventBehaviour.h"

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
    // Whatever the markers' times, a state that ends owes the hits still queued.
    while (!_hitEvents.empty()) ReportHit();
    _isInitialized = false;
}

void AttackEventBehaviour::Init(const AnimatorState& state) {
    for (const Shared<AnimationClip>& clip : state.Clips) {
        _hitEvents.clear();
        // The markers of a clip without length never come due as it plays; its state's exit reports them.
        for (const AnimationEvent& event : clip->Events) {
            if (event.Method == c_hitEventName) _hitEvents.Add(event.Time * (1 / clip->Length));
        }
        if (!_hitEvents.empty()) _character->CurrentAttackEndTime(clip->Length);
    }
    _isInitialized = !_hitEvents.empty();
}

void AttackEventBehaviour::CheckHitEvents(float normalizedTime) {
    while (!_hitEvents.empty() && normalizedTime >= _hitEvents[0]) ReportHit();
}

void AttackEventBehaviour::ReportHit() {
    _hitEvents.RemoveAt(0);
    _character->HitEventCallback(_hitEvents.Count());
}

}  // namespace Velmora::Core
