#pragma once

#include "game/combat/attacks/SkillPlayback.h"
#include "model/combat/skills/SkillContext.h"

namespace Velmora::Combat {

/// Applies a skill to the screen's units, whole and in the model's order, and notes what is to be shown of it. So a
/// riposte draws the rolls that it drew in the model, however much later it is seen.
///
/// Whatever it does to health and energy is added to the actors' `Unshown`, for the player of the record to take back.
class AttackRecorder {
public:
    /// Hears of each status that fails to take hold in a skill that an attack sets off in its own attacker.
    using Resisted = Action<const Shared<Actor>&, const Model::StatusEffect&>;

    AttackRecorder(List<Shared<Actor>> actors, Model::RandomGenerator random, Resisted resisted = {});

    /// Does not pay for the skill.
    Shared<SkillPlayback> Record(Model::SkillParties parties, const Model::ISkill& skill, bool triggerUseSkill = true);
    /// To be run when the effect that is being applied is seen.
    void AddCue(Action<> cue);

private:
    friend class CombatAttackContext;

    struct OpenAttack {
        Shared<SkillPlayback> Playback;
        Impact NextImpact;
    };

    Shared<SkillPlayback> RecordAttack(Model::ISkillContext& context, const Model::ISkill& skill, bool triggerUseSkill);
    void RecordTriggered(Model::ISkillContext& context, const Model::ISkill& skill, bool triggerUseSkill);
    void AddHit(const Model::CharacterStats& target, const Model::Damage& damage);
    void NoteFirstBlow(const Model::CharacterStats& target, const Model::Damage& damage);
    void NoteChanges();
    void CloseImpact();
    Shared<Actor> ActorOf(const Model::CharacterStats& stats) const;

    List<Shared<Actor>> _actors;
    /// Of each actor, when changes were last noted.
    List<Vitals> _vitals;
    Model::RandomGenerator _random;
    Resisted _resisted;
    /// Whether the skill being applied was set off in an attacker and is applied within its attack.
    bool _isInPlace = false;
    /// The outermost first.
    List<OpenAttack> _open;
};

}  // namespace Velmora::Combat
