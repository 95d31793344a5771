#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// A collectible that adds stat bonuses to the character who carries it.
struct Memories : IKepItem {
    OptionalText Rarities;
    OptionalText TagId;
    bool UniqueMemory = false;  // not read
    OptionalText AvailableSlots;
    OptionalText AffectedStats;  // ids of stat bonuses

    List<int32_t> GetRarities() const { return Integers(Rarities); }
    List<int32_t> GetAvailableSlots() const { return Integers(AvailableSlots); }
    List<std::string> GetAffectedStats() const { return Texts(AffectedStats); }

    static void Describe(TypeBuilder<Memories>& type);
};
using MemoriesList = ContentTable<Memories>;

/// One stat bonus of a memory or of a set of memories.
struct MemoryStatBonuses : IKepItem {
    OptionalText StatEffect;  // the name of a StatName
    int32_t MemoryUpgradeCurve = 0;
    bool PositiveEffect = false;
    bool SetBonus = false;
    bool SetIsPercentage = false;
    float SetBonusAmount = 0;
    bool IsNOTCombat = false;  // counts in the power rating

    static void Describe(TypeBuilder<MemoryStatBonuses>& type);
};
using MemoryStatBonusesList = ContentTable<MemoryStatBonuses>;

/// How a stat bonus grows with its memory's level, by curve and rarity.
struct MemoryCurvesNew : IKepItem {
    int32_t CurveNumber = 0;
    int32_t Rarity = 0;
    bool Percentage = false;
    float StartingLevelAmount = 0;
    float LevelGain = 0;
    float BoostAtMax = 0;

    static void Describe(TypeBuilder<MemoryCurvesNew>& type);
};
using MemoryCurvesNewList = ContentTable<MemoryCurvesNew>;

/// The bonus for carrying a set of memories with one tag, which is the row's id.
struct MemoryTags : IKepItem {
    OptionalText SetBonusSkill;  // the id of a stat bonus
    int32_t AmountRequiredForBonus = 0;

    static void Describe(TypeBuilder<MemoryTags>& type);
};
using MemoryTagsList = ContentTable<MemoryTags>;

/// The price and chance of an upgrade, by the memory's rarity and level before it.
struct MemoryUpgrade : IKepItem {
    int32_t Rarity = 0;
    int32_t Level = 0;
    int32_t SuccessPercent = 0;
    int32_t Cost = 0;
    CurrencyType CostCurrencyType = CurrencyType::None;

    static void Describe(TypeBuilder<MemoryUpgrade>& type);
};
using MemoryUpgradeList = ContentTable<MemoryUpgrade>;

/// The price of taking a memory off its character.
struct MemoryRemovalCosts : IKepItem {
    int32_t Level = 0;
    int32_t Rarity = 0;
    int32_t CurrencyCost = 0;
    enum CurrencyType CurrencyType = CurrencyType::None;

    static void Describe(TypeBuilder<MemoryRemovalCosts>& type);
};
using MemoryRemovalCostsList = ContentTable<MemoryRemovalCosts>;

/// What a memory's non-combat bonus adds to the power rating.
struct MemoriesPowerCurve : IKepItem {
    int32_t Rarity = 0;
    int32_t Level = 0;
    int32_t Value = 0;

    static void Describe(TypeBuilder<MemoriesPowerCurve>& type);
};
using MemoriesPowerCurveList = ContentTable<MemoriesPowerCurve>;

/// The multiplier of a skill effect's stat change.
struct MemoryCurves : IKepItem {
    int32_t Curve = 0;
    int32_t Rarity = 0;
    int32_t Level = 0;
    float Multiplier = 0;

    static void Describe(TypeBuilder<MemoryCurves>& type);
};
using MemoryCurvesList = ContentTable<MemoryCurves>;

}  // namespace Velmora::Model
