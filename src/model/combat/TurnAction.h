#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class CharacterStats;

/// The kinds of step in a battle's script. docs/combat.md says what each carries and in which order they come.
enum class ActionType : int32_t {
    InitializeCombat,
    SetWave,
    DefineTeam,
    DefineUnit,
    DefineSkill,
    UnitSpawn,
    UnitMoveToCombat,
    UnitSkill,
    PlayerInput,
    AdvanceTurn,
    Victory,
    Forfeit,
    Defeat,
    WaitForMovingUnits,
    CombatReady,
    TurnStart,
    WaveVictory,
    UnitDespawn,
    ClearTargets,
    AddTarget,
    TurnEnd,
    ChangeTeamControl,
    SetNextAttacker,
    AutoplaySync,
    SetActionClock,
    HVTDamage,
};
ENUM_NAMES(ActionType, InitializeCombat, SetWave, DefineTeam, DefineUnit, DefineSkill, UnitSpawn, UnitMoveToCombat,
           UnitSkill, PlayerInput, AdvanceTurn, Victory, Forfeit, Defeat, WaitForMovingUnits, CombatReady, TurnStart,
           WaveVictory, UnitDespawn, ClearTargets, AddTarget, TurnEnd, ChangeTeamControl, SetNextAttacker, AutoplaySync,
           SetActionClock, HVTDamage);

/// One recorded step of a battle. Each kind uses a few of the fields and leaves the others at zero.
struct TurnAction {
    ActionType Type = ActionType::InitializeCombat;
    int32_t TeamIndex = 0;
    int32_t UnitIndex = 0;
    int32_t SkillIndex = 0;
    int32_t TargetIndex = 0;
    int32_t WaveIndex = 0;
    int32_t WaveCount = 0;
    /// The seed of the battle's rule generator.
    int32_t Random = 0;
    bool PlayerControlled = false;
    int32_t CharacterId = 0;
    int32_t SkillId = 0;
    /// The unit as it spawned. Readers copy it and leave it alone.
    Shared<class CharacterStats> CharacterStats;
    /// No step fills it, so it is stored as null.
    Optional<List<Shared<class ISkill>>> Skills;
    /// In a `SetActionClock` step, the unit's clock.
    int32_t UnitLevel = 0;
    int32_t UnitRarity = 0;
    Guid HVTOriginatorId;
    OptionalText HVTOriginatorName;
    Guid HVTId;
    /// By position on the enemy side; it may be shorter than the side.
    Optional<List<FixedPoint>> HVTEnemyHealthChange;

    static void Describe(TypeBuilder<TurnAction>& type);
};

}  // namespace Velmora::Model
