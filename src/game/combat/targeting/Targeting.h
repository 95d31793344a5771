#pragma once

#include "game/combat/director/BattleStage.h"

namespace Velmora::Combat {

class AttackPlayer;

/// The player's turn: a skill from the HUD and a target from the overlays, with a preview of what they would do. A
/// second tap on either confirms them.
class Targeting final : public Object {
public:
    Targeting(BattleStage& stage, AttackPlayer& attacks);

    /// Listens to the actor's overlay.
    void Watch(const Shared<Actor>& actor);
    void Forget(const Actor& actor);

    /// Waits for the choice, then plays it and tells the model; or hands the side to the AI.
    Engine::Routine HandlePlayerAttack(Shared<Actor> attacker);
    void SetNextAttacker(int32_t unitIndex) { _nextAttacker = unitIndex; }

    /// Follows the HUD and marks the targets. Every frame.
    void UpdateTargeting();
    /// Without a choice in hand, the previews lie on the bars; a choice that has ended leaves its own there until an
    /// attack has landed.
    void UpdatePreviews() const;
    /// An attack has landed, or someone has come on: what the choice in hand would do is worked out again once its
    /// target changes.
    void ClearPreviews();

    bool IsAutoplayOn() const { return _autoplayOn; }
    /// The player has the side again only when the model says so, after the move that is being played.
    void ToggleAutoplay(bool autoplay);

    bool IsWaitingForPlayer() const { return _attacker && !_attacker->IsTargetingNextTurn; }
    const Shared<Actor>& CurrentAttacker() const { return _attacker; }
    const Shared<Actor>& CurrentSelectedTarget() const { return _target; }
    const Shared<Model::ISkill>& CurrentSkill() const { return _skill; }
    /// Of the current attacker; none without one.
    List<Shared<Actor>> Allies() const;
    List<Shared<Actor>> Enemies() const;

private:
    void EnableTargeting(const Shared<Actor>& attacker, bool isNextTurn);
    void DisableTargeting();
    Shared<Model::ISkill> FirstSkillOf(const Shared<Actor>& attacker) const;
    bool IsSkillAvailable(const Shared<Actor>& attacker, const Shared<Actor>& target,
                          const Shared<Model::ISkill>& skill) const;
    bool CanAimAt(const Shared<Actor>& actor) const;
    void ChooseDefaultTarget();
    void MarkTargets() const;
    bool IsConfirmed() const;
    void Commit(const Shared<Actor>& attacker, const Shared<Actor>& target, const Shared<Model::ISkill>& skill);
    void ShowNextAttackersSkills();
    void OnTapped(const Shared<Actor>& actor);

    BattleStage& _stage;
    AttackPlayer& _attacks;

    Shared<Actor> _attacker;
    Shared<Model::ISkill> _skill;
    Shared<Actor> _target;
    /// For whom the estimates were made with the current skill.
    Shared<Actor> _estimatedTarget;
    /// Until the chosen target is tapped once more.
    bool _isWaitingForTarget = false;
    /// From the end of a choice until an attack has landed.
    bool _arePreviewsHeld = false;
    int32_t _nextAttacker = -1;
    bool _autoplayOn = false;
};

}  // namespace Velmora::Combat
