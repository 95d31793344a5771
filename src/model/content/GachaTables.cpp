/*
 * Describes the draws on offer and the outcomes of reward boxes, and registers both tables.
 */
#include "model/content/GachaTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(Gacha, Active, Id, BoxId, ShowOrder, SpecialRule, ItemAmount, Rarity1Odds, Rarity2Odds, Rarity3Odds,
               Rarity4Odds, Rarity5Odds, CurrencyType, CurrencyAmount, RefreshTime);

// Rows of one box share BoxId, so gather them by that column, not by Id.
DESCRIBE_TABLE(GachaBox, Active, Id, BoxId, SpecificItem, ItemId, ItemType, ItemRarity, Weight, MaxPulls, AmountMin,
               AmountMax, ItemTagInclude, ItemTagExclude, AlignmentInclude, AlignmentExclude);

}  // namespace Velmora::Model
