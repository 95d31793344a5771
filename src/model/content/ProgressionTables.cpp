/*
 * Supplies the column lists for the Describe functions of the experience, evolution and
 * player-level tables.
 */
#include "model/content/ProgressionTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

DESCRIBE_TABLE(XpItems, Active, Id, XpAwarded, UnAlignedXpAward, AlignedXpAward, UpgradeCost, Rarities, Alignment,
               Rarity);

// The material slots are four flat groups of four columns, so a fifth slot would need four new
// members and their names here.
DESCRIBE_TABLE(EvolutionAmounts, Active, Id, CharacterRarity, AlignmentId, RequiredMaterial1, MaterialAlignment1,
               MaterialRarity1, RequiredMaterialAmount1, RequiredMaterial2, MaterialAlignment2, MaterialRarity2,
               RequiredMaterialAmount2, RequiredMaterial3, MaterialAlignment3, MaterialRarity3, RequiredMaterialAmount3,
               RequiredMaterial4, MaterialAlignment4, MaterialRarity4, RequiredMaterialAmount4);

DESCRIBE_TABLE(EvolutionMaterials, Active, Id, AlignmentId, RarityRange);

DESCRIBE_TABLE(BattleXP, Active, Id, EnemyLevel, XPRewarded);

// One row holds the bonuses of three mission kinds: the difficulty picks the row and the kind
// picks the column.
DESCRIBE_TABLE(BattleXPBonus, Active, Id, Difficulty, BonusXPCase, BonusXPGrind, BonusXPDD);

DESCRIBE_TABLE(PlayerXP, Active, Id, Level, XPRequired, CumulativeXP, FeatureUnlocked, AmountOfPulls, GachaBoxId,
               CurrencyGiven, RewardAmountGiven, CapTypeIncreased, CapValueIncrease);

DESCRIBE_TABLE(Curves, Active, Id, Formula, Variables);

}  // namespace Velmora::Model
