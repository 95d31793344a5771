#pragma once

#include "core/Core.h"
#include "engine/animation/Animator.h"

namespace Velmora {
class CharacterAnimation;
}

namespace Velmora::Core {

/// For attack states: reports the clip's length and each hit marker as it passes. A state that is left early reports
/// the hits that it still owes.
class AttackEventBehaviour final : public Engine::StateBehaviour {
public:
    static void Describe(TypeBuilder<AttackEventBehaviour>& type);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorState& state) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorState& state) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorState& state) override;

private:
    void Init(const Engine::AnimatorState& state);
    void CheckHitEvents(float normalizedTime);
    void ReportHit();

    Handle<CharacterAnimation> _character;
    /// The normalised times of the markers not yet passed.
    List<float> _hitEvents;
    bool _isInitialized = false;
};

}  // namespace Velmora::Core
