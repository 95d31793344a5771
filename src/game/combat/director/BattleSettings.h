#pragma once

#include "engine/scene/Component.h"
#include "game/combat/attacks/AttackMovementParameters.h"

namespace Velmora::Combat {

class CombatUnitDamageEffect;
class CombatUnitStatEffect;
class CombatUnitUIOverlay;

/// What the scene decides about a battle's looks and pace. Times are in seconds.
struct BattleSettings {
    Handle<CombatUnitUIOverlay> UnitUIOverlayTemplate;
    Handle<CombatUnitDamageEffect> TakeDamageEffectTemplate;
    Handle<CombatUnitStatEffect> StatEffectTemplate;
    /// The slots for floating labels above one unit.
    int32_t MaxSimultaneousStatusEffects = 6;

    /// A row for every sequence, each sequence once.
    List<AttackMovementParameters> AttackMovement = {
        {.Movement = Model::SkillSequence::Disabled},
        {.Movement = Model::SkillSequence::Melee,
         .ApproachEnabled = true,
         .ApproachDistance = 0.5f,
         .ApproachDuration = 1,
         .ReturnEnabled = true,
         .ReturnDuration = 1,
         .AttackAnimationIndex = 1,
         .TakeDamageAnimationIndex = 1},
        {.Movement = Model::SkillSequence::Ranged, .AttackAnimationIndex = 2, .TakeDamageAnimationIndex = 2},
        {.Movement = Model::SkillSequence::Grab,
         .ApproachEnabled = true,
         .ApproachDistance = -0.5f,
         .ApproachDuration = 1,
         .ReturnDuration = 1,
         .TakeDamageAnimationIndex = 3},
        {.Movement = Model::SkillSequence::Preferred}};
    /// Attackers run up and spring back. The preference "useDashInCombat" overrides it.
    bool UseDash = false;
    float UnitWalkSpeed = 1;
    bool ShowSkillButtonsInAdvance = false;

    /// From a spawn node to a ready node.
    float IntermissionActorMoveDuration = 4;
    /// The pause at the end of a turn.
    float TurnDuration = 0.4f;
    /// A choice is not taken sooner.
    float PlayerInputDelay = 0.6f;
    /// The length of an attack whose animation has no hit markers, and of one of the sequence `Disabled`.
    float AttackMovementDelay = 0.5725f;
    float DisabledSequenceDelay = 0.8f;
    float DeathDissolveDelay = 1;
    float DeathDissolveDuration = 1;
    float ResultScreenDelay = 0.8f;

    std::string VictoryMusicTrack;
    std::string DefeatMusicTrack;

    /// Throws for a sequence without a row.
    const AttackMovementParameters& MovementOf(Model::SkillSequence sequence) const;
    /// Throws for a sequence with two rows.
    void CheckAttackMovement() const;

    static void Describe(TypeBuilder<BattleSettings>& type);
};

}  // namespace Velmora::Combat
