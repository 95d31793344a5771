/*
 * Describes the battle settings field by field and finds the attack movement for a skill sequence.
 * MovementOf returns the first row that matches, and CheckAttackMovement builds on this to reject
 * a table with duplicates.
 */
#include "game/combat/director/BattleSettings.h"

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "game/combat/numbers/CombatUnitDamageEffect.h"
#include "game/combat/numbers/CombatUnitStatEffect.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"

namespace Velmora::Combat {

using Engine::CheckedAs;

DESCRIBE(AttackMovementParameters::EffectParams) {
    type.FIELDS(OnBeginApproach, OnAttack, OnHit, OnBeginReturn, OnEndReturn);
}

DESCRIBE(AttackMovementParameters) {
    type.FIELDS(Movement, ApproachEnabled, ApproachDistance, ApproachMaxDistance, ApproachDuration, ReturnEnabled,
                ReturnDuration, Effects, AttackAnimationIndex, TakeDamageAnimationIndex);
    type.FIELDS(StrikeSound).AnnotateMember(CheckedAs{"sound"});
}

DESCRIBE(BattleSettings) {
    // Declared as required, unlike the fields below. CreateOverlay instantiates the first of them
    // for every unit that spawns.
    type.REQUIRED_FIELDS(UnitUIOverlayTemplate, TakeDamageEffectTemplate, StatEffectTemplate);
    type.FIELDS(MaxSimultaneousStatusEffects, AttackMovement, UseDash, UnitWalkSpeed, ShowSkillButtonsInAdvance,
                IntermissionActorMoveDuration, TurnDuration, PlayerInputDelay, AttackMovementDelay,
                DisabledSequenceDelay, DeathDissolveDelay, DeathDissolveDuration, ResultScreenDelay);
    type.FIELDS(VictoryMusicTrack).AnnotateMember(CheckedAs{"music"});
    type.FIELDS(DefeatMusicTrack).AnnotateMember(CheckedAs{"music"});
}

// Throws rather than returning a default. The reference points into AttackMovement, so it holds
// only while that list is left unchanged.
const AttackMovementParameters& BattleSettings::MovementOf(Model::SkillSequence sequence) const {
    const int row = AttackMovement.FindIndex([&](const auto& movement) { return movement.Movement == sequence; });
    if (row < 0) throw KeyNotFoundException(Format("No attack movement for the sequence {0}", sequence));
    return AttackMovement[row];
}

void BattleSettings::CheckAttackMovement() const {
    for (int row = 0; row < AttackMovement.Count(); ++row) {
        const Model::SkillSequence sequence = AttackMovement[row].Movement;
        // Compares addresses, not contents: a row that does not get itself back has an earlier one
        // with the same sequence. With sequences A, B, A the third row gets the first and throws.
        // Sequences without a row pass here and fail only in MovementOf.
        if (&MovementOf(sequence) != &AttackMovement[row])
            throw Exception(Format("Two attack movements for the sequence {0}", sequence));
    }
}

}  // namespace Velmora::Combat
