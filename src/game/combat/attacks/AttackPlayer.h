#pragma once

#include "game/combat/attacks/SkillPlayback.h"
#include "game/combat/director/BattleStage.h"

namespace Velmora::Combat {

class UnitFeedback;

/// Plays a skill: the approach, the animation with an impact on each hit marker, what that triggers, and the return.
class AttackPlayer final : public Object {
public:
    AttackPlayer(BattleStage& stage, UnitFeedback& feedback);

    /// The stat blocks change within the first step.
    Engine::Routine HandleUnitSkill(Shared<Actor> attacker, Shared<Actor> target, Shared<Model::ISkill> skill);
    /// A skill that the start or the end of a turn sets off: applied at once, and played as an attack of its own.
    Model::Steps HandleTriggeredSkill(const Model::ISkillContext& context, const Model::ISkill& skill,
                                      bool triggerUseSkill);

    /// Once an attack and the attacks it sets off have landed, before its attacker goes back.
    Event<> Landed;

private:
    /// What the animation that started last has reported; an attack set off by another takes it over.
    struct Swing {
        float StartTime = 0;
        float EndTime = 0;
        int32_t HitsLanded = 0;
        bool HasHitsLeft = true;
    };

    Shared<SkillPlayback> Apply(Model::SkillParties parties, const Model::ISkill& skill, bool triggerUseSkill);
    /// A unit skill is the attacker's turn: it is marked, and the camera turns to it first.
    Engine::Routine Show(Shared<SkillPlayback> attack, bool isUnitSkill);
    Engine::Routine PerformAttack(Shared<SkillPlayback> attack);
    /// Starts the attacks that the impact sets off, and counts them in playing until they end.
    void SetOff(const SkillPlayback& attack, int32_t impact, const Shared<int32_t>& playing);
    Engine::Routine PlayAlongside(Shared<SkillPlayback> attack, Shared<int32_t> playing);
    bool Approach(const SkillPlayback& attack, const AttackMovementParameters& movement) const;
    Engine::Routine Strike(Shared<SkillPlayback> attack, const AttackMovementParameters& movement, bool shakesCamera,
                           Shared<int32_t> triggered);
    Engine::Routine Return(Shared<Actor> attacker, int32_t node, float duration) const;
    void FaceAnOpponent(const SkillPlayback& attack) const;

    void CurrentAttackEndTime(float animationDuration);
    void HitEventCallback(int32_t remainingHits);

    BattleStage& _stage;
    UnitFeedback& _feedback;
    Swing _swing;
};

/// Who one who has just helped its own side turns to: the first of another side from position start on, going round
/// to the beginning, fallen or not; none when there is nobody else.
Shared<Actor> OpponentFrom(const List<Shared<Actor>>& actors, const Actor& attacker, int start);

}  // namespace Velmora::Combat
