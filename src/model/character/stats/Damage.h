#pragma once

#include "model/Sdk.h"
#include "model/character/effects/SkillTypes.h"

namespace Velmora::Model {

class CharacterStats;

/// What one hit deals. In a status definition the physical part is a factor of the attacker's `Attack`.
struct Damage {
    SkillSequence Sequence = SkillSequence::Disabled;
    /// Scaled by the attacker and reduced by defence.
    FixedPoint Physical;
    /// Dealt as it stands; a negative amount heals.
    FixedPoint Direct;
    bool IsCriticalAttack = false;
    bool IsCriticalDefence = false;

    /// `crit` is a roll from 0 to 1. Without a target there is no alignment bonus.
    void ApplyAttack(FixedPoint crit, const CharacterStats& attacker, const CharacterStats* target);
    void ApplyDefence(FixedPoint crit, const CharacterStats& defender);

    bool IsZero() const { return Physical == 0 && Direct == 0; }
    bool IsHit() const { return Physical != 0; }
    FixedPoint AbsoluteTotal() const { return FixedPoint::Abs(Physical) + FixedPoint::Abs(Direct); }

    void SetToZero(SkillSequence sequence) { *this = {.Sequence = sequence}; }

    /// These change the amounts only.
    void Add(const Damage& other);
    void Subtract(const Damage& other);

    std::string ToString() const;
};

}  // namespace Velmora::Model
