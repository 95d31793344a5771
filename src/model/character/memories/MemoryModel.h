#pragma once

#include "model/RandomModel.h"
#include "model/character/stats/StatList.h"
#include "model/inventory/InventoryModel.h"

namespace Velmora::Model {

/// Each period of a life has two slots, and a shared one for containers without advanced memories.
enum class MemorySlotType : int32_t {
    ChildhoodA,
    ChildhoodB,
    AdolescentA,
    AdolescentB,
    RecentA,
    RecentB,
    Childhood,
    Adolescent,
    Recent,
};
ENUM_NAMES(MemorySlotType, ChildhoodA, ChildhoodB, AdolescentA, AdolescentB, RecentA, RecentB, Childhood, Adolescent,
           Recent);

/// A collectible that changes the stats of the character who carries it.
class MemoryModel : public Model, public IInventoryItem, public IAnalyzable {
public:
    OptionalText Id;
    int32_t Level = 0;
    int32_t Rarity = 0;
    /// The stat bonuses won at milestone levels.
    List<std::string> MilestoneStatIds;
    MemorySlotType Slot = MemorySlotType::ChildhoodA;
    /// Draws the slot, the upgrade rolls and the milestone bonuses.
    Optional<RandomModel> UpgradeRandom;

    /// The memory must have its `RefId`, which goes into the seed.
    void Init(const std::string& id, int32_t level, int32_t rarity, ModelCommandContext& context);

    /// The ids of the row's stat bonuses, then those won at milestones.
    List<std::string> GetStatBonusIds(const IContentManager& content) const;
    /// One entry for each bonus; with `upgraded`, as they would be at the next level.
    StatList GetMemoryStats(const IContentManager& content, bool upgraded = false) const;
    void Upgrade(const IContentManager& content);

    std::string GetId() const override { return Id; }

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<MemoryModel>& type);
};

/// The memories that no character carries.
class MemoryInventoryModel : public InventoryModel<MemoryModel>, public IAnalyzable {
public:
    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<MemoryInventoryModel>& type);
};

}  // namespace Velmora::Model
