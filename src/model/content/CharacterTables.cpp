/*
 * Describes the character row types column by column and registers a table type for each, so that
 * generic code can walk a row's fields without knowing its class. Active and Id come from IKepItem
 * but are listed with each row's own columns.
 */
#include "model/content/CharacterTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(Characters, Active, Id, Rarities, Skills, LeaderSkills, LeaderSkillUnlock, ClassId, TypeId, Health,
               Attack, Defence, Speed, ArmorPiercing, CriticalChance, CriticalDamage, Energy, InitialEnergy,
               PreferredSequence, CriticalDefenceChance, CriticalDefenceFactor, ExcludeFromAllGachas, VisualId, Clone);

DESCRIBE_TABLE(CharacterCurve, Active, Id, Rarity, Level, Health, Attack, MentalPower, Defence, MentalDefence,
               CriticalChance, CriticalDamage, Speed, Energy, InitialEnergy, XPReq, CriticalDefenceChance,
               CriticalDefenceFactor, ArmorPiercing);

// The names must match the members exactly, odd spelling included.
DESCRIBE_TABLE(CharacterAlignment, Active, Id, UserId, TargetId, Modifier, EnforcerDamageModifier, EliteDamageModifier,
               UndergoundDamageModifier);

DESCRIBE_TABLE(CharacterClass, Active, Id);

}  // namespace Velmora::Model
