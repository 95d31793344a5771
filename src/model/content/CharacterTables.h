#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

/// A character that can be owned or fought. Its id begins with the four digits of its number; its stats are bases that
/// `CharacterCurve` multiplies.
struct Characters : IKepItem {
    OptionalText Rarities;  // listing one twice doubles the chance
    OptionalText Skills;
    OptionalText LeaderSkills;      // take the place of the first skills once unlocked
    int32_t LeaderSkillUnlock = 0;  // a level
    int32_t ClassId = 0;            // the alignment
    int32_t TypeId = 0;             // the class
    float Health = 0;
    float Attack = 0;
    float Defence = 0;
    float Speed = 0;
    float ArmorPiercing = 0;
    float CriticalChance = 0;
    float CriticalDamage = 0;
    float Energy = 0;  // the maximum
    float InitialEnergy = 0;
    int32_t PreferredSequence = 0;  // a SkillSequence
    float CriticalDefenceChance = 0;
    float CriticalDefenceFactor = 0;
    bool ExcludeFromAllGachas = false;
    OptionalText VisualId;  // empty for the id itself
    bool Clone = false;     // never picked at random

    List<int32_t> GetRarities() const { return Integers(Rarities); }
    List<std::string> GetSkills() const { return Texts(Skills); }
    List<std::string> GetLeaderSkills() const { return Texts(LeaderSkills); }

    static void Describe(TypeBuilder<Characters>& type);
};
using CharactersList = ContentTable<Characters>;

/// The stat multipliers and the experience needed, by rarity and level.
struct CharacterCurve : IKepItem {
    int32_t Rarity = 0;
    int32_t Level = 0;
    float Health = 0;
    float Attack = 0;
    float MentalPower = 0;  // not read
    float Defence = 0;
    float MentalDefence = 0;  // not read
    float CriticalChance = 0;
    float CriticalDamage = 0;
    float Speed = 0;
    float Energy = 0;
    float InitialEnergy = 0;
    int32_t XPReq = 0;  // negative where no experience is gained
    float CriticalDefenceChance = 0;
    float CriticalDefenceFactor = 0;
    float ArmorPiercing = 0;

    static void Describe(TypeBuilder<CharacterCurve>& type);
};
using CharacterCurveList = ContentTable<CharacterCurve>;

/// The damage factor for an attacker's alignment against a target's.
struct CharacterAlignment : IKepItem {
    int32_t UserId = 0;
    int32_t TargetId = 0;
    float Modifier = 0;
    float EnforcerDamageModifier = 0;    // not read
    float EliteDamageModifier = 0;       // not read
    float UndergoundDamageModifier = 0;  // not read

    static void Describe(TypeBuilder<CharacterAlignment>& type);
};
using CharacterAlignmentList = ContentTable<CharacterAlignment>;

/// A class, found by position: class 1 is the first row. The rows are also where the alignments count up to.
struct CharacterClass : IKepItem {
    static void Describe(TypeBuilder<CharacterClass>& type);
};
using CharacterClassList = ContentTable<CharacterClass>;

}  // namespace Velmora::Model
