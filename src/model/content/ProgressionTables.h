#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"
#include "model/player/LevelupFeature.h"

namespace Velmora::Model {

/// An item that is fed to a character for experience.
struct XpItems : IKepItem {
    int32_t XpAwarded = 0;  // for an item without alignment
    int32_t UnAlignedXpAward = 0;
    int32_t AlignedXpAward = 0;
    int32_t UpgradeCost = 0;  // cash
    OptionalText Rarities;
    int32_t Alignment = 0;  // negative for none
    int32_t Rarity = 0;

    List<int32_t> GetRarities() const { return Integers(Rarities); }

    static void Describe(TypeBuilder<XpItems>& type);
};
using XpItemsList = ContentTable<XpItems>;

/// The materials that raise a character's rarity, by alignment and rarity. A slot without a material is skipped.
struct EvolutionAmounts : IKepItem {
    int32_t CharacterRarity = 0;
    int32_t AlignmentId = 0;
    OptionalText RequiredMaterial1;
    int32_t MaterialAlignment1 = 0;
    int32_t MaterialRarity1 = 0;
    int32_t RequiredMaterialAmount1 = 0;
    OptionalText RequiredMaterial2;
    int32_t MaterialAlignment2 = 0;
    int32_t MaterialRarity2 = 0;
    int32_t RequiredMaterialAmount2 = 0;
    OptionalText RequiredMaterial3;
    int32_t MaterialAlignment3 = 0;
    int32_t MaterialRarity3 = 0;
    int32_t RequiredMaterialAmount3 = 0;
    OptionalText RequiredMaterial4;
    int32_t MaterialAlignment4 = 0;
    int32_t MaterialRarity4 = 0;
    int32_t RequiredMaterialAmount4 = 0;

    static void Describe(TypeBuilder<EvolutionAmounts>& type);
};
using EvolutionAmountsList = ContentTable<EvolutionAmounts>;

/// A material for evolving characters.
struct EvolutionMaterials : IKepItem {
    int32_t AlignmentId = 0;
    OptionalText RarityRange;

    List<int32_t> GetRarityRange() const { return Integers(RarityRange); }

    static void Describe(TypeBuilder<EvolutionMaterials>& type);
};
using EvolutionMaterialsList = ContentTable<EvolutionMaterials>;

/// The experience that a defeated enemy is worth.
struct BattleXP : IKepItem {
    int32_t EnemyLevel = 0;
    int32_t XPRewarded = 0;

    static void Describe(TypeBuilder<BattleXP>& type);
};
using BattleXPList = ContentTable<BattleXP>;

/// The extra experience for a won battle, by the mission's kind and difficulty.
struct BattleXPBonus : IKepItem {
    int32_t Difficulty = 0;
    int32_t BonusXPCase = 0;
    int32_t BonusXPGrind = 0;
    int32_t BonusXPDD = 0;

    static void Describe(TypeBuilder<BattleXPBonus>& type);
};
using BattleXPBonusList = ContentTable<BattleXPBonus>;

/// A player level, with what reaching it gives. Ask `PlayerLevelFeatures` rather than this table.
struct PlayerXP : IKepItem {
    int32_t Level = 0;
    int32_t XPRequired = 0;    // to leave this level; -1 on the last
    int32_t CumulativeXP = 0;  // not read
    LevelupFeature FeatureUnlocked = LevelupFeature::None;
    int32_t AmountOfPulls = 0;
    OptionalText GachaBoxId;
    CurrencyType CurrencyGiven = CurrencyType::None;
    int32_t RewardAmountGiven = 0;
    CurrencyType CapTypeIncreased = CurrencyType::None;
    int32_t CapValueIncrease = 0;

    static void Describe(TypeBuilder<PlayerXP>& type);
};
using PlayerXPList = ContentTable<PlayerXP>;

/// Formulas of the design tools. The client never loads them.
struct Curves : IKepItem {
    OptionalText Formula;    // not read
    OptionalText Variables;  // not read

    List<std::string> GetVariables() const { return Texts(Variables); }

    static void Describe(TypeBuilder<Curves>& type);
};
using CurvesList = ContentTable<Curves>;

}  // namespace Velmora::Model
