/*
 * Describes the memory rows, with their bonuses, tags, costs and curves, and registers a table for
 * each.
 */
#include "model/content/MemoryTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(Memories, Active, Id, Rarities, TagId, UniqueMemory, AvailableSlots, AffectedStats);

DESCRIBE_TABLE(MemoryStatBonuses, Active, Id, StatEffect, MemoryUpgradeCurve, PositiveEffect, SetBonus, SetIsPercentage,
               SetBonusAmount, IsNOTCombat);

DESCRIBE_TABLE(MemoryCurvesNew, Active, Id, CurveNumber, Rarity, Percentage, StartingLevelAmount, LevelGain,
               BoostAtMax);

DESCRIBE_TABLE(MemoryTags, Active, Id, SetBonusSkill, AmountRequiredForBonus);

// Rarity and Level are separate columns, so a look-up by the pair needs the predicate form of Find
// or Get, which returns the first match.
DESCRIBE_TABLE(MemoryUpgrade, Active, Id, Rarity, Level, SuccessPercent, Cost, CostCurrencyType);

DESCRIBE_TABLE(MemoryRemovalCosts, Active, Id, Level, Rarity, CurrencyCost, CurrencyType);

DESCRIBE_TABLE(MemoriesPowerCurve, Active, Id, Rarity, Level, Value);

// Separate from MemoryCurvesNew, with its own row type and path.
DESCRIBE_TABLE(MemoryCurves, Active, Id, Curve, Rarity, Level, Multiplier);

}  // namespace Velmora::Model
