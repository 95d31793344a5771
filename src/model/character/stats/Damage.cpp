/*
 * Turns the stats of two units into the amounts of a hit. `ApplyAttack` scales `Physical` by
 * attack, damage modifier, alignment and critical factor, then moves the piercing share into
 * `Direct`. `ApplyDefence` shrinks `Physical` alone, so the pierced share escapes defence only if
 * the attack step has run first.
 */
#include "model/character/stats/Damage.h"

#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"

namespace Velmora::Model {
namespace {

constexpr FixedPoint c_defenceScale = 1000;

FixedPoint AlignmentModifier(const CharacterStats& attacker, const CharacterStats& target) {
    const int32_t attackerClass = attacker.CharacterClass.FinalValue().ToInt32();
    const int32_t targetClass = target.CharacterClass.FinalValue().ToInt32();
    // The first row for the pair wins. A pair without a row throws instead of counting as 1.
    for (const Shared<CharacterAlignment>& row : *attacker.AlignmentBonus) {
        if (row->UserId == attackerClass && row->TargetId == targetClass) return row->Modifier;
    }
    throw NullReferenceException(Format("No alignment modifier for class {0} against {1}", attackerClass, targetClass));
}

}  // namespace

void Damage::ApplyAttack(FixedPoint crit, const CharacterStats& attacker, const CharacterStats* target) {
    Physical *= attacker.Attack;
    Physical *= attacker.PhysicalDamageModifier;
    if (target) Physical *= AlignmentModifier(attacker, *target);

    // Strictly below: a roll of 0.1 against a chance of 0.1 is no critical hit, and a chance of 0
    // cannot succeed.
    IsCriticalAttack = crit < attacker.CriticalChance.FinalValue();
    if (IsCriticalAttack) Physical *= attacker.CriticalDamage;

    // Moves a share without changing the sum: of 200 with a piercing of 0.25, 50 goes to `Direct`
    // and 150 is left to defend against.
    const FixedPoint pierced = Physical * attacker.ArmorPiercing;
    Physical -= pierced;
    Direct += pierced;
}

void Damage::ApplyDefence(FixedPoint crit, const CharacterStats& defender) {
    FixedPoint defence = defender.Defence;
    IsCriticalDefence = crit < defender.CriticalDefenceChance.FinalValue();
    if (IsCriticalDefence) defence *= defender.CriticalDefenceFactor;

    // With a base of 1000, a multiplier of 2 and a defence of 500 the factor is 1000 / 2000, so
    // half gets through. The divisor must not be zero, and base and multiplier both start at 0 in
    // `StatSheet`, so they have to be filled in beforehand.
    Physical *= c_defenceScale / (defender.DefenceBase + defender.DefenceMultiplier * defence);
}

void Damage::Add(const Damage& other) {
    Physical += other.Physical;
    Direct += other.Direct;
}

void Damage::Subtract(const Damage& other) {
    Physical -= other.Physical;
    Direct -= other.Direct;
}

std::string Damage::ToString() const {
    return Format("{{ physical: {0}, direct: {1} }}", Physical, Direct);
}

}  // namespace Velmora::Model
