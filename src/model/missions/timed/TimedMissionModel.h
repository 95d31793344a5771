#pragma once

#include "model/RandomModel.h"
#include "model/missions/timed/TimedMissionProgress.h"

namespace Velmora::Model {

/// The timed missions on the map. One appears after each cool-down while there is room.
class TimedMissionModel : public Model, public IAnalyzable {
public:
    using EscalationTypes = TimedMissionProgress::EscalationTypes;
    using Roster = List<Shared<CharacterModel>>;

    static constexpr int32_t MaxMissions = 3;

    RandomModel Random;
    List<Shared<TimedMissionProgress>> CurrentMissions;
    /// 0 is as soon as there is room.
    int64_t NextMissionSpawnTime = 0;
    /// The chance in percent that the next collected mission escalates. Stored under this spelling.
    int32_t CurrentEscalationChange = 0;
    EscalationTypes PreviousEscalationType = EscalationTypes::None;

    void Init(const ModelCommandContext& context);
    ModelList GetModels() const override { return {CurrentMissions}; }

    bool CanSpawnNewMissions(int64_t now) const { return NextMissionSpawnTime != 0 && now > NextMissionSpawnTime; }
    /// Empty for a mission that is gone.
    Shared<TimedMissionProgress> GetMissionProgressByRefId(int64_t refId) const;
    /// Refuses where that is empty.
    std::optional<Refusal> MissingMission(int64_t refId) const;

    /// Drops what is over, and adds one mission if it is due.
    void GenerateNewMissions(const Roster& roster, ModelCommandContext& context, CashierModel& cashier);
    void GenerateMission(const TimedMissions& row, const Roster& roster, ModelCommandContext& context,
                         CashierModel& cashier);
    /// Removes the mission with those of its rewards that were not given.
    void Discard(Shared<TimedMissionProgress> mission, CashierModel& cashier);
    /// Gives the base reward and the bonuses that the team has earned, and cancels the others.
    static void GetRewards(const ModelCommandContext& context, CashierModel& cashier,
                           const TimedMissionProgress& mission);

    static bool HasStatBonus(int32_t statId, int32_t amount, const CharacterModel& character);
    /// What a character whose stats are built adds to the power of a team that is sent.
    static FixedPoint GetContribution(const TimedMissions& row, CharacterModel& character,
                                      const IContentManager& content);
    /// Keeps `top` the largest amounts seen, in descending order.
    static void AddToTopList(List<FixedPoint>& top, FixedPoint amount);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<TimedMissionModel>& type);

private:
    void GenerateRandomMission(const Roster& roster, ModelCommandContext& context, CashierModel& cashier);
};

}  // namespace Velmora::Model
