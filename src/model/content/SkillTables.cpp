/*
 * Names the columns of skills, of their effects and of the expressions that effects refer to by
 * id, for the Describe functions that the structs declare.
 */
#include "model/content/SkillTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(Skills, Active, Id, EnergyCost, PrimaryTarget, Sequence, Trigger, Effects, ReplaceSkillId, SkillIconID);

// The last name, Skills, is this struct's own text column of granted skills, not the Skills table
// above.
DESCRIBE_TABLE(SkillEffects, Active, Id, Duration, ApplyChance, MaxTargetCount, DamagePhysical, DamageMental,
               ArmorPiercing, ProportionalHeal, Value, GrowthCurve, StackingLimit, Trigger, TargetGroups, StatName, Op,
               Field, Condition, Categories, DispelCategories, IconId, StackingId, StackingMode, TargetSortExpression,
               ProxySkillId, ProxyCondition, DamageDirect, Skills);

DESCRIBE_TABLE(SkillExpressions, Active, Id, LeftTarget, LeftField, LeftValue, Op, RightTarget, RightField, RightValue);

}  // namespace Velmora::Model
