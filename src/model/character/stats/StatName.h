/*
 * Names the stats of a unit and the fields of one stat. The order of `StatName` matters beyond the
 * tables: StatSheet.cpp holds a table of members in the same order and indexes it with the number
 * less one. A new stat therefore needs a place in the enum, in its name list, in that table and in
 * `StatSheet` itself.
 */
#pragma once

#include "core/types/Enums.h"

namespace Velmora::Model {

/// The stats of a unit. The tables use both the numbers and the names; `None` and `Count` are not stats.
enum class StatName : int32_t {
    // Zero, and the default of a `StatListEntry`; looking it up in a `StatSheet` gives null or
    // throws.
    None,
    Health,
    MaxHealth,
    Energy,
    MaxEnergy,
    EnergyGainPerTurn,
    Role,
    Defence,
    Attack,
    Speed,
    ArmorPiercing,
    CriticalChance,
    CriticalDamage,
    PhysicalEffectsResist,
    MemoryAmount,
    DisabledDuration,
    StealthDuration,
    ConfusedDuration,
    TauntDuration,
    DisablerDuration,
    CurrencyGainModifier,
    SkillDurationModifier,
    PhysicalDamageModifier,
    HealingPowerModifier,
    PhysicalReflectModifier,
    PhysicalDisableResistModifier,
    PhysicalDamageReduction,
    CharacterClass,
    CharacterType,
    TimedMissionTime,
    TimedMissionReward,
    ItemDropChance,
    CharacterId,
    TurnCount,
    LastSkillId,
    MemoryStatEffectModifier,
    CriticalDefenceChance,
    CriticalDefenceFactor,
    InitialEnergy,
    TeamIndex,
    DefenceBase,
    DefenceMultiplier,
    // `StatSheet::Initiative` reads the limits of this stat, not its final value.
    InitiativeRange,
    TauntCount,
    DisableCount,
    StunResistance,
    ConfuseResistance,
    BleedResistance,
    DamageOverTime,
    HealOverTime,
    // Has to stay last: it is the exclusive upper bound for lookups, and the length of the member
    // table is checked against it.
    Count,
};
ENUM_NAMES(StatName, None, Health, MaxHealth, Energy, MaxEnergy, EnergyGainPerTurn, Role, Defence, Attack, Speed,
           ArmorPiercing, CriticalChance, CriticalDamage, PhysicalEffectsResist, MemoryAmount, DisabledDuration,
           StealthDuration, ConfusedDuration, TauntDuration, DisablerDuration, CurrencyGainModifier,
           SkillDurationModifier, PhysicalDamageModifier, HealingPowerModifier, PhysicalReflectModifier,
           PhysicalDisableResistModifier, PhysicalDamageReduction, CharacterClass, CharacterType, TimedMissionTime,
           TimedMissionReward, ItemDropChance, CharacterId, TurnCount, LastSkillId, MemoryStatEffectModifier,
           CriticalDefenceChance, CriticalDefenceFactor, InitialEnergy, TeamIndex, DefenceBase, DefenceMultiplier,
           InitiativeRange, TauntCount, DisableCount, StunResistance, ConfuseResistance, BleedResistance,
           DamageOverTime, HealOverTime, Count);

// The fields an entry can address. `FinalValue` is computed from the other five, so it can be read
// through `StatValue::Get` but makes `Set` throw.
enum class StatField : int32_t { FinalValue, Value, Bonus, Multiplier, MinValue, MaxValue };
ENUM_NAMES(StatField, FinalValue, Value, Bonus, Multiplier, MinValue, MaxValue);

/// What the `Role` stat holds.
enum class CharacterRole : int32_t { None, Leader };

}  // namespace Velmora::Model
