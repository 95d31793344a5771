#pragma once

#include "model/RandomModel.h"
#include "model/Sdk.h"

namespace Velmora::Model {

struct DailyDungeons;

/// Position i of the three lists describes one enemy.
struct DailyDungeonWave {
    List<std::string> Enemy;
    List<int32_t> Level;
    List<int32_t> Rarity;

    static void Describe(TypeBuilder<DailyDungeonWave>& type);
};

/// One dungeon of the day at one difficulty.
class DailyDungeonMission : public Model, public IAnalyzable {
public:
    bool IsCompleted = false;
    /// The row of the first wave, with the cost and the reward.
    Shared<DailyDungeons> Data;
    List<DailyDungeonWave> Waves;
    OptionalText MapLocationId;
    /// The weights of the reward's rarity overrides 0 to 4. An override above 0 forces that rarity on everything the
    /// box gives; 0 leaves the box to choose its own.
    List<int32_t> RewardRarityOverrides;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<DailyDungeonMission>& type);
};

/// The dungeons of the present week day, each of which pays once. Week days count from Sunday, 0.
class DailyDungeonModel : public Model, public IAnalyzable {
public:
    RandomModel Random;
    /// -1 until the first check.
    int32_t CurrentDay = -1;
    /// The highest difficulty that the player's level has unlocked.
    int32_t LastDifficulty = 0;
    List<Shared<DailyDungeonMission>> Missions;
    /// By week day, the ids of the materials to be won, with commas between. Absent until the first check.
    Optional<List<std::string>> DailyEvolutionMaterials;
    /// Only stored: it is unattached after a load.
    ModelRef<CashierModel> Cashier;

    void Init(const ModelCommandContext& context, ModelRef<CashierModel> cashier);
    ModelList GetModels() const override { return {Missions}; }

    static int32_t GetCurrentWeekDay(const IContentManager& content, int64_t now);
    /// Empty for a mission of another day.
    Shared<DailyDungeonMission> GetMissionByRefId(int64_t refId) const;
    /// Refuses where that is empty.
    std::optional<Refusal> MissingMission(int64_t refId) const;
    Shared<DailyDungeonMission> RequireMission(int64_t refId) const;
    /// What the last battle of this session gave.
    Shared<RewardEntry> GetRewardEntry() const { return _reward; }

    /// Builds new missions when the week day has changed. Only the week day counts, so a whole week later it has not.
    void CheckTodaysDungeons(ModelCommandContext& context, int32_t playerLevel, const CashierModel& cashier);
    void PayForMission(int64_t missionRefId, ModelCommandContext& context, CashierModel& cashier) const;
    /// Returns the bonus experience. A mission that went with its day gives nothing.
    int32_t CompleteCombat(bool victory, int64_t missionRefId, ModelCommandContext& context, CashierModel& cashier);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<DailyDungeonModel>& type);

private:
    void CreateTodaysDungeons(ModelCommandContext& context, int32_t day, const CashierModel& cashier);
    int32_t GetRandomRarityOverride(const DailyDungeonMission& mission);

    Shared<RewardEntry> _reward;
};

}  // namespace Velmora::Model
