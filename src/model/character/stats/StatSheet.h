#pragma once

#include "model/character/stats/StatValue.h"

namespace Velmora::Model {

/// The numbers of a unit: one stat for each `StatName`.
struct StatSheet {
    StatValue Health{.Value = 100};
    StatValue MaxHealth{.Value = 100};
    StatValue Energy;
    StatValue MaxEnergy{.Value = 5};
    StatValue EnergyGainPerTurn{.Value = 1};
    StatValue Role;
    StatValue Defence;
    StatValue Attack;
    StatValue Speed{.Value = 1000, .MinValue = 1, .MaxValue = 6000};
    StatValue ArmorPiercing{.MaxValue = 1};
    StatValue CriticalChance{.Value = 0.1};
    StatValue CriticalDamage{.Value = 1.5};
    StatValue PhysicalEffectsResist;
    StatValue MemoryAmount;
    StatValue DisabledDuration;
    StatValue StealthDuration;
    StatValue ConfusedDuration;
    StatValue TauntDuration;
    StatValue DisablerDuration;
    StatValue CurrencyGainModifier{.Value = 1};
    StatValue SkillDurationModifier{.Value = 1};
    StatValue PhysicalDamageModifier{.Value = 1};
    StatValue HealingPowerModifier{.Value = 1};
    StatValue PhysicalReflectModifier;
    StatValue PhysicalDisableResistModifier;
    StatValue PhysicalDamageReduction;
    StatValue CharacterClass;
    StatValue CharacterType;
    StatValue TimedMissionTime{.Value = 1};
    StatValue TimedMissionReward{.Value = 1};
    StatValue ItemDropChance{.Value = 1};
    StatValue CharacterId;
    StatValue TurnCount;
    StatValue LastSkillId;
    StatValue MemoryStatEffectModifier{.Value = 1};
    StatValue CriticalDefenceChance{.Value = 0.1};
    StatValue CriticalDefenceFactor{.Value = 1.5};
    StatValue InitialEnergy;
    StatValue TeamIndex;
    StatValue DefenceBase;
    StatValue DefenceMultiplier;
    StatValue InitiativeRange{.Value = 2, .MinValue = 2, .MaxValue = 12};
    StatValue TauntCount;
    StatValue DisableCount;
    StatValue StunResistance{.MinValue = -1, .MaxValue = 1};
    StatValue ConfuseResistance{.MinValue = -1, .MaxValue = 1};
    StatValue BleedResistance{.MinValue = -1, .MaxValue = 1};
    StatValue DamageOverTime;
    StatValue HealOverTime;

    /// Null for a name that is no stat.
    const StatValue* Find(StatName name) const;
    static StatValue StatSheet::* MemberOf(StatName name);

    /// These throw for a name that is no stat.
    const StatValue& operator[](StatName name) const;
    StatValue& operator[](StatName name);

    bool IsAlive() const { return Health.IsSet(); }
    bool HasStealth() const { return StealthDuration.IsSet(); }
    bool IsDisabled() const { return DisabledDuration.IsSet(); }
    bool IsDisabler() const { return DisablerDuration.IsSet(); }
    bool IsConfused() const { return ConfusedDuration.IsSet(); }
    bool IsTaunted() const { return TauntDuration.IsSet(); }

    /// The speed, mapped from its limits onto those of `InitiativeRange`.
    int32_t Initiative() const;

    /// What a unit gains at the start of its own turn.
    void GainTurnEnergy();

    /// Keeps the stored health and energy between zero and their maxima.
    void ClampFields();

    static void Describe(TypeBuilder<StatSheet>& type);
};

}  // namespace Velmora::Model
