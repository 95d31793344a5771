/*
 * Creates a memory, works out its stat changes and raises its level. `Init` seeds the generator
 * from which the slot and, later, the upgrade rolls and milestone bonuses come. Stat amounts are
 * not kept but computed on each call from the tables, the level, the rarity and the bonus ids.
 */
#include "model/character/memories/MemoryModel.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/content/MemoryTables.h"

namespace Velmora::Model {
namespace {

const MemoryCurvesNew& CurveOf(const MemoryStatBonuses& bonus, int32_t rarity, const IContentManager& content) {
    const auto curve = content.Table<MemoryCurvesNewList>().Find(
        [&](const auto& row) { return row->CurveNumber == bonus.MemoryUpgradeCurve && row->Rarity == rarity; });
    if (!curve) throw Exception(Format("Couldn't find curve #{0} & rarity '{1}'", bonus.MemoryUpgradeCurve, rarity));
    return *curve;
}

/// The last level gives the boost in place of a level's gain. The boost keeps its sign, also for a negative effect.
FixedPoint AmountAt(int32_t level, int32_t maxLevel, const MemoryCurvesNew& curve, bool isPositive) {
    // With a start of 2, a gain of 0.5, a boost of 3 and a maximum of 10, level 9 gives 6.5 and
    // level 10 gives 9.5; a negative effect gives -6.5 and -3.5.
    const float grown = curve.StartingLevelAmount + static_cast<float>(std::min(level, maxLevel - 1)) * curve.LevelGain;
    return FixedPoint(isPositive ? grown : -grown) + (level >= maxLevel ? curve.BoostAtMax : 0);
}

}  // namespace

DESCRIBE(MemoryModel) {
    type.Base<Model>().FIELDS(Id, Level, Rarity, MilestoneStatIds, Slot, UpgradeRandom);
}

DESCRIBE(MemoryInventoryModel) {
    type.Base<InventoryModel<MemoryModel>>();
}

void MemoryModel::Init(const std::string& id, int32_t level, int32_t rarity, ModelCommandContext& context) {
    using enum MemorySlotType;
    // The `RefId` keeps memories made at the same time from sharing a seed. The generator must
    // exist before the slot is drawn.
    UpgradeRandom = RandomModel::FromTime(context.Time ^ RefId);
    Slot = UpgradeRandom->GetRandomElement<MemorySlotType>(
        {AdolescentA, AdolescentB, ChildhoodA, ChildhoodB, RecentA, RecentB});
    Id = id;
    Level = level;
    Rarity = rarity;
}

List<std::string> MemoryModel::GetStatBonusIds(const IContentManager& content) const {
    List<std::string> ids = content.Table<MemoriesList>().Get(Id)->GetAffectedStats();
    ids.AddRange(MilestoneStatIds);
    return ids;
}

StatList MemoryModel::GetMemoryStats(const IContentManager& content, bool upgraded) const {
    StatList stats;
    for (const std::string& id : GetStatBonusIds(content)) {
        const Shared<MemoryStatBonuses> bonus = content.Table<MemoryStatBonusesList>().Find(id);
        const StatName name = bonus ? ParseEnum<StatName>(bonus->StatEffect) : StatName::None;
        if (name == StatName::None) continue;

        const MemoryCurvesNew& curve = CurveOf(*bonus, Rarity, content);
        // At the maximum level both amounts are equal. A milestone bonus that the next level would
        // win is not included.
        const int32_t level = upgraded ? Level + 1 : Level;
        stats.Entries.Add({name, StatOperator::AddPermanent,
                           curve.Percentage ? StatField::Multiplier : StatField::Value,
                           AmountAt(level, GetConfig(content).MaxMemoryLevel, curve, bonus->PositiveEffect), nullptr});
    }
    return stats;
}

void MemoryModel::Upgrade(const IContentManager& content) {
    // Raised first, since milestones are compared with the new level: one at 5 is won on the step
    // from 4 to 5. The limit is tested in `UpgradeMemoryCommand::Check`, not here.
    ++Level;
    for (const int32_t milestone : GetConfig(content).GetMemoryMilestoneLevels()) {
        if (milestone != Level) continue;
        // Bonuses already won stay in the draw, so one id can be won twice and then counts twice.
        const auto prizes = content.Table<MemoryStatBonusesList>().Where(
            [](const auto& bonus) { return bonus->PositiveEffect && !bonus->SetBonus; });
        MilestoneStatIds.Add(UpgradeRandom->GetRandomElement(prizes)->Id);
    }
}

}  // namespace Velmora::Model
