/*
 * Ties the numbers of `StatName` to the members of `StatSheet` and computes what depends on
 * several stats. Lookups by name end in `MemberOf`, which indexes the member table; `Find` passes
 * on its null, and the subscript operators turn that into an exception. The energy and health
 * methods write the stored `Value` but take the maxima as final values, with bonus and multiplier
 * counted in.
 */
#include "model/character/stats/StatSheet.h"

#include <iterator>
#include <utility>

#include "core/types/Describe.h"

namespace Velmora::Model {
namespace {

/// In the order of `StatName`, from `Health`.
constexpr StatValue StatSheet::* c_stats[] = {&StatSheet::Health,
                                              &StatSheet::MaxHealth,
                                              &StatSheet::Energy,
                                              &StatSheet::MaxEnergy,
                                              &StatSheet::EnergyGainPerTurn,
                                              &StatSheet::Role,
                                              &StatSheet::Defence,
                                              &StatSheet::Attack,
                                              &StatSheet::Speed,
                                              &StatSheet::ArmorPiercing,
                                              &StatSheet::CriticalChance,
                                              &StatSheet::CriticalDamage,
                                              &StatSheet::PhysicalEffectsResist,
                                              &StatSheet::MemoryAmount,
                                              &StatSheet::DisabledDuration,
                                              &StatSheet::StealthDuration,
                                              &StatSheet::ConfusedDuration,
                                              &StatSheet::TauntDuration,
                                              &StatSheet::DisablerDuration,
                                              &StatSheet::CurrencyGainModifier,
                                              &StatSheet::SkillDurationModifier,
                                              &StatSheet::PhysicalDamageModifier,
                                              &StatSheet::HealingPowerModifier,
                                              &StatSheet::PhysicalReflectModifier,
                                              &StatSheet::PhysicalDisableResistModifier,
                                              &StatSheet::PhysicalDamageReduction,
                                              &StatSheet::CharacterClass,
                                              &StatSheet::CharacterType,
                                              &StatSheet::TimedMissionTime,
                                              &StatSheet::TimedMissionReward,
                                              &StatSheet::ItemDropChance,
                                              &StatSheet::CharacterId,
                                              &StatSheet::TurnCount,
                                              &StatSheet::LastSkillId,
                                              &StatSheet::MemoryStatEffectModifier,
                                              &StatSheet::CriticalDefenceChance,
                                              &StatSheet::CriticalDefenceFactor,
                                              &StatSheet::InitialEnergy,
                                              &StatSheet::TeamIndex,
                                              &StatSheet::DefenceBase,
                                              &StatSheet::DefenceMultiplier,
                                              &StatSheet::InitiativeRange,
                                              &StatSheet::TauntCount,
                                              &StatSheet::DisableCount,
                                              &StatSheet::StunResistance,
                                              &StatSheet::ConfuseResistance,
                                              &StatSheet::BleedResistance,
                                              &StatSheet::DamageOverTime,
                                              &StatSheet::HealOverTime};
// One less than `Count` because `None` has no row. Only the length is checked: two swapped rows
// would still compile, and each name would then reach the other's stat.
static_assert(std::size(c_stats) == static_cast<size_t>(StatName::Count) - 1);

}  // namespace

DESCRIBE(StatSheet) {
    // Starts behind `None` and stops before `Count`, neither of which has a member. The shift by
    // one below is the same as in `MemberOf`.
    for (const EnumTable::Entry& stat : EnumTableOf(StatName{}).Entries().subspan(1, std::size(c_stats))) {
        type.Field(stat.Name, c_stats[stat.Value - 1]);
    }
}

StatValue StatSheet::* StatSheet::MemberOf(StatName name) {
    // Both ends are checked because the enum can hold a number that has no name. `Health`, 1,
    // leads to slot 0 and `HealOverTime`, 49, to slot 48, the last one.
    if (name <= StatName::None || name >= StatName::Count) return nullptr;
    return c_stats[static_cast<int>(name) - 1];
}

const StatValue* StatSheet::Find(StatName name) const {
    const auto member = MemberOf(name);
    return member ? &(this->*member) : nullptr;
}

const StatValue& StatSheet::operator[](StatName name) const {
    if (const StatValue* stat = Find(name)) return *stat;
    throw ArgumentOutOfRangeException("Not a stat: " + EnumName(name));
}

StatValue& StatSheet::operator[](StatName name) {
    // Borrows the search and the exception of the const operator. Without `as_const` this would
    // call itself without end; the cast only takes off the const added here.
    return const_cast<StatValue&>(std::as_const(*this)[name]);
}

int32_t StatSheet::Initiative() const {
    const FixedPoint range = InitiativeRange.MaxValue - InitiativeRange.MinValue;
    // With the default limits a speed of 1 gives 2 and a speed of 6000 gives 12; a speed of 1000
    // gives 2 + 10 * 999 / 5999, about 3.67 before it becomes a whole number. The final speed is
    // already clamped, so the share stays within the range. The two limits of `Speed` must differ,
    // or the division is by zero.
    const FixedPoint share = range * (Speed.FinalValue() - Speed.MinValue) / (Speed.MaxValue - Speed.MinValue);
    return (InitiativeRange.MinValue + share).ToInt32();
}

void StatSheet::GainTurnEnergy() {
    // With a gain of 1 and a maximum of 5, a stored 4 becomes 5 and then stays there. Only the
    // upper limit is applied here; the lower one is left to `ClampFields`.
    Energy.Value = FixedPoint::Min(Energy.Value + EnergyGainPerTurn, MaxEnergy);
}

void StatSheet::ClampFields() {
    // Overwrites the stored amount, so the cut is lasting: when the maximum falls from 150 to 100,
    // a health of 120 becomes 100 and does not return when the maximum rises again.
    Health.Value = FixedPoint::Clamp(Health.Value, 0, MaxHealth);
    Energy.Value = FixedPoint::Clamp(Energy.Value, 0, MaxEnergy);
}

}  // namespace Velmora::Model
