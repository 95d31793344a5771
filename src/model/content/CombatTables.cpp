/*
 * Describes the rows for computer-controlled fighters and for stat bounds, and registers their
 * tables with the type system.
 */
#include "model/content/CombatTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(AIValues, Active, Id, Selection, Damage, DamageAxis, Healing, HealingAxis, Buff, DeBuff, MultiplierBuff,
               MultiplierDeBuff, Disable, Taunt, TauntAxis, EnergySaving, EnergySavingAxis);

DESCRIBE_TABLE(StatLimits, Active, Id, MinValue, MaxValue);

}  // namespace Velmora::Model
