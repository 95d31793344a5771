#pragma once

#include <cstdint>

#include "core/types/Enums.h"

namespace Velmora::Model {

/// When a skill fires. A unit chooses among its `Use` skills; the others fire by themselves.
enum class SkillTriggerType : int32_t {
    None,
    Use,
    OnBeingHit,
    OnDamageTaken,
    OnBeginCombat,
    OnEndCombat,
    OnBeginWave,
    OnEndWave,
    OnApplyMemories,
    OnUseSkill,
};
ENUM_NAMES(SkillTriggerType, None, Use, OnBeingHit, OnDamageTaken, OnBeginCombat, OnEndCombat, OnBeginWave, OnEndWave,
           OnApplyMemories, OnUseSkill);

/// How the screens play a skill. `Preferred` leaves the choice to the character.
enum class SkillSequence : int32_t {
    Disabled = 0,
    Preferred = 1,
    Melee = 2,
    Ranged = 3,
    Grab = 4,
    Debuff = 5,
    Buff = 6,
    // The tables name these as they stand.
    // NOLINTBEGIN(readability-identifier-naming)
    Melee_Single = 10,
    Melee_Double = 11,
    Melee_Multi = 12,
    Melee_AOE = 13,
    Melee_Custom = 14,
    Ranged_Single = 20,
    Ranged_Double = 21,
    Ranged_Multi = 22,
    Ranged_AOE = 23,
    Ranged_Custom = 24,
    Heal_Self = 30,
    Heal_Other = 31,
    Heal_AOE = 32,
    Buff_Generic = 40,
    Buff_Offense = 41,
    Buff_Defence = 42,
    Debuff_Generic = 50,
    Debuff_Offense = 51,
    Debuff_Defence = 52,
    // NOLINTEND(readability-identifier-naming)
};
ENUM_NAMES(SkillSequence, Disabled, Preferred, Melee, Ranged, Grab, Debuff, Buff, Melee_Single, Melee_Double,
           Melee_Multi, Melee_AOE, Melee_Custom, Ranged_Single, Ranged_Double, Ranged_Multi, Ranged_AOE, Ranged_Custom,
           Heal_Self, Heal_Other, Heal_AOE, Buff_Generic, Buff_Offense, Buff_Defence, Debuff_Generic, Debuff_Offense,
           Debuff_Defence);

/// Flags: the units at which a skill may be aimed.
enum class PrimaryTargets : int32_t {
    User = 1,
    Enemy = 2,
    UserTeam = 4,
    EnemyTeam = 8,
    Stealth = 256,
    Dead = 512,
    Random = 65536,
};
ENUM_NAMES(PrimaryTargets, User, Enemy, UserTeam, EnemyTeam, Stealth, Dead, Random);

/// Flags: the units that an effect reaches, seen from the unit at which its skill was aimed.
enum class EffectTargets : int32_t {
    User = 1,
    Target = 2,
    NonTargetTeam = 4,
    TargetTeam = 8,
    Stealth = 256,
    Dead = 512,
    Random = 65536,
};
ENUM_NAMES(EffectTargets, User, Target, NonTargetTeam, TargetTeam, Stealth, Dead, Random);

template <class E>
concept TargetFlags = std::is_same_v<E, PrimaryTargets> || std::is_same_v<E, EffectTargets>;

// Flags combine into values that no one enumerator names, which a type with a fixed underlying type holds all the same.
template <TargetFlags E>
constexpr E operator|(E a, E b) {
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange)
    return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

template <TargetFlags E>
constexpr E operator^(E a, E b) {
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange)
    return static_cast<E>(static_cast<int32_t>(a) ^ static_cast<int32_t>(b));
}

template <TargetFlags E>
constexpr bool HasAll(E flags, E mask) {
    return (flags | mask) == flags;
}

template <TargetFlags E>
constexpr bool HasAny(E flags, E mask) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(mask)) != 0;
}

}  // namespace Velmora::Model
