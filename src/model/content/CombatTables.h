#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

/// What a computer-controlled fighter values, and how often it takes its best option.
struct AIValues : IKepItem {
    OptionalText Selection;  // weights of the best option, the second best, ...
    float Damage = 0;
    OptionalText DamageAxis;  // each as [start/end/value/maximum]
    float Healing = 0;
    OptionalText HealingAxis;
    float Buff = 0;
    float DeBuff = 0;
    float MultiplierBuff = 0;
    float MultiplierDeBuff = 0;
    float Disable = 0;
    float Taunt = 0;
    OptionalText TauntAxis;  // not read
    float EnergySaving = 0;
    OptionalText EnergySavingAxis;  // also serves for taunts

    List<int32_t> GetSelection() const { return Integers(Selection); }
    List<std::string> GetDamageAxis() const { return Texts(DamageAxis); }
    List<std::string> GetHealingAxis() const { return Texts(HealingAxis); }
    List<std::string> GetTauntAxis() const { return Texts(TauntAxis); }
    List<std::string> GetEnergySavingAxis() const { return Texts(EnergySavingAxis); }

    static void Describe(TypeBuilder<AIValues>& type);
};
using AIValuesList = ContentTable<AIValues>;

/// The bounds of the stat that the id names.
struct StatLimits : IKepItem {
    float MinValue = 0;
    float MaxValue = 0;

    static void Describe(TypeBuilder<StatLimits>& type);
};
using StatLimitsList = ContentTable<StatLimits>;

}  // namespace Velmora::Model
