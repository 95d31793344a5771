#pragma once

#include "model/RandomModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/stats/StatValue.h"
#include "model/inventory/InventoryModel.h"

namespace Velmora::Model {

class CharacterMemoryContainerModel;
class CharacterStatsModel;
class MemoryModel;
class XpItemModel;
struct Config;

/// One character: of the roster, a reward, an enemy or a loan.
class CharacterModel : public Model, public IInventoryItem, public IAnalyzable {
public:
    Optional<RandomModel> Random;
    /// The row in the characters table.
    OptionalText Id;
    OptionalText VisualId;
    /// Away on a timed or under-fire mission.
    bool IsReserved = false;
    bool IsLeaderskillsUnlocked = false;
    Shared<CharacterProgressionModel> Progression;
    Shared<CharacterMemoryContainerModel> MemoryContainer;
    Shared<CharacterStatsModel> StatsModel;
    /// Part of the stored form, but no rule sets them.
    OptionalText ScrapReward;
    int32_t ScrapRewardAmount = 0;
    bool IsLoaned = false;

    /// An enemy or a loan, without its stats built. Takes four ids: character, stats, progression, memory container.
    static Shared<CharacterModel> CreateForBattle(ModelCommandContext& context, const std::string& id, int32_t level,
                                                  int32_t rarity, const StatOverrides& statOverrides = {},
                                                  bool isLoaned = false);
    /// `Init` with new sub-models, made in the same order.
    void InitForBattle(ModelCommandContext& context, const std::string& id, int32_t level, int32_t rarity,
                       const StatOverrides& statOverrides = {}, bool isLoaned = false);

    /// An id that the table lacks is replaced by a random one. The stats are not built.
    void Init(ModelCommandContext& context, const std::string& id, int32_t level, int32_t rarity,
              Shared<CharacterProgressionModel> progression, Shared<CharacterMemoryContainerModel> memoryContainer,
              Shared<CharacterStatsModel> stats, const StatOverrides& statOverrides = {}, bool isLoaned = false);

    void UpdateStats(const IContentManager& content);
    void UpgradeCharacter(const List<Shared<XpItemModel>>& xpItems, int32_t characterAlignment,
                          const IContentManager& content);
    /// The experience that the items give a character of that alignment.
    static int32_t XpFrom(const List<Shared<XpItemModel>>& xpItems, int32_t characterAlignment,
                          const IContentManager& content);
    /// To level 1 of the next rarity.
    void EvolveCharacter();
    void ChooseMemory(Shared<MemoryModel> memory);

    int32_t GetAlignment(const IContentManager& content) const;

    /// Builds the stats if there are none yet, and otherwise rates them as they are.
    FixedPoint GetPowerRating(const IContentManager& content);
    static FixedPoint GetPowerRating(const IContentManager& content, const CharacterStatsModel& statsModel,
                                     const CharacterMemoryContainerModel* memoryContainer);
    static FixedPoint GetSkillPowerRating(const Config& config, const CharacterStatsModel& statsModel);
    static FixedPoint GetNonCombatMemoryPowerRating(const IContentManager& content,
                                                    const CharacterMemoryContainerModel& memoryContainer);

    /// The roster's order: by rarity, then level, then age, the highest and newest first.
    int32_t CompareTo(const CharacterModel& other) const;

    std::string GetId() const override { return Id; }
    std::string ToString() const;
    ModelList GetModels() const override;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CharacterModel>& type);

private:
    void UnlockLeaderSkills(const IContentManager& content);

    StatOverrides _statOverrides = List<StatOverride>();
};

}  // namespace Velmora::Model
