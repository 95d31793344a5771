#pragma once

#include "game/combat/attacks/SkillPlayback.h"
#include "game/combat/director/BattleStage.h"
#include "game/combat/numbers/CombatUnitDamageEffect.h"
#include "game/combat/numbers/CombatUnitStatEffect.h"
#include "game/combat/numbers/ObjectPool.h"
#include "model/combat/TurnAction.h"

namespace Velmora::Combat {

class AttackRecorder;

/// Shows what happens to a unit: numbers, labels, icons, flinches, sparks and sounds. It also follows the skills that
/// statuses grant, and sets the music by how the sides fare. A resumed battle catches up in silence.
class UnitFeedback final : public Object {
public:
    explicit UnitFeedback(BattleStage& stage);

    /// Listens to the actor's stat block.
    void Watch(const Actor& actor);
    /// While there is a recorder, what stat blocks report becomes its cues instead of being shown.
    void PostponeTo(AttackRecorder* recorder) { _recorder = recorder; }
    void OnResisted(const Shared<Actor>& actor, const Model::StatusEffect& effect);

    /// The camera shakes with each hit unless the skill's own sequence is Disabled.
    void ShowImpact(const Impact& impact, const AttackMovementParameters& movement, bool shakesCamera);
    void ShowFall(const Actor& actor) const;
    /// What other players have dealt to the enemies of a raid.
    void TakeRaidDamage(const Model::TurnAction& action);

    /// The next labels begin again at the first slot.
    void ResetStatusEffectIndex() const;
    void UpdateMusicIntensity() const;

private:
    void OnUnitTakeDamage(Model::CharacterStats& stats, const Model::Damage& damage);
    void OnApplyStat(Model::CharacterStats& stats, Model::StatName name, Model::StatField field,
                     Model::FixedPoint oldValue);
    void OnUnapplyStat(Model::CharacterStats& stats, Model::StatName, Model::StatField, Model::FixedPoint);
    void OnAddOrReplaceSkill(Model::CharacterStats& stats, const Shared<Model::ISkill>& skill);
    void OnRemoveSkill(Model::CharacterStats& stats, const Shared<Model::ISkill>& skill);

    void Cue(Action<> show) const;
    void ShowHit(Actor& target, const Model::Damage& damage, bool shakesCamera);
    void ShowNumber(Actor& actor, const Model::Damage& damage, const std::string& contributor = {});
    void ShowStat(Actor& actor, Model::StatName name, Model::FixedPoint value, Model::FixedPoint change);
    void OnHealthShown() const;

    BattleStage& _stage;
    Core::ObjectPool<CombatUnitDamageEffect> _takeDamageEffects;
    Core::ObjectPool<CombatUnitStatEffect> _statEffects;
    AttackRecorder* _recorder = nullptr;
};

// A name that is empty or unknown plays nothing.

void PlayEffectAtFeet(const std::string& name, const Actor& actor);
void PlayEffectAtChest(const std::string& name, const Actor& actor);

}  // namespace Velmora::Combat
