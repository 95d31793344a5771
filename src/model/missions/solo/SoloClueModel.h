#pragma once

#include "model/RandomModel.h"
#include "model/missions/solo/SoloClueMissionSet.h"

namespace Velmora::Model {

/// The repeatable battles of the streets: a set of them at every open location, and challenges that go round the city.
class SoloClueModel : public Model {
public:
    RandomModel Random;
    List<Shared<SoloClueMissionSet>> MissionSets;
    /// The shuffled locations from which those of the challenges are taken. Absent until the first refresh.
    Optional<List<std::string>> LocationQueue;
    int32_t LocationQueueIndex = 0;

    /// Every location that is open from the start begins with a challenge.
    void Init(ModelCommandContext& context, CashierModel& cashier);
    ModelList GetModels() const override { return {MissionSets}; }

    /// Replaces the expired sets, except that of the battle in progress, and serves the locations that have opened.
    void RefreshMissions(const VelmoraModel& root, ModelCommandContext& context, CashierModel& cashier,
                         const CaseContainerModel& cases);
    /// Replaces the location's set by one without a challenge.
    void RefreshMissionForLocation(ModelCommandContext& context, const std::string& locationId, CashierModel& cashier);
    /// Puts a new mission on offer in `set`, against opponents of `factor` times the usual power.
    void GenerateMission(ModelCommandContext& context, SoloClueMissionSet& set, int32_t difficulty,
                         CashierModel& cashier, FixedPoint factor = 1);

    /// Refuses the payment for a mission that is no longer here.
    std::optional<Refusal> PaymentRefusal(int64_t missionRefId) const;
    void PayForMission(int64_t missionRefId, ModelCommandContext& context, CashierModel& cashier) const;
    /// Returns the bonus experience.
    int32_t CompleteCombat(bool victory, const SoloClueMission& mission, ModelCommandContext& context,
                           CashierModel& cashier);

    // These are empty when there is none.
    Shared<SoloClueMission> GetMissionByRefId(int64_t refId) const;
    Shared<SoloClueMissionSet> GetMissionSetByLocationId(std::string_view locationId, int64_t now) const;
    /// What the last win of this session gave.
    Shared<RewardEntry> GetRewardEntry() const { return _reward; }

    bool HasActiveIncompleteMissionInLocation(std::string_view locationId, int64_t now) const;
    int32_t GetCurrentWinstreakForActiveIncompleteMissionInLocation(std::string_view locationId, int64_t now) const;
    bool CanSpawnNewMissions(int64_t now) const;

    static void Describe(TypeBuilder<SoloClueModel>& type);

private:
    void GenerateMissionSet(ModelCommandContext& context, const std::string& locationId, CashierModel& cashier,
                            bool hasChallenge);
    void DropExpiredSets(int64_t now, int64_t currentBattleRefId, CashierModel& cashier);
    List<std::string> DrawChallengeLocations(const IContentManager& content, const List<std::string>& open);
    void FillLocationQueue(const IContentManager& content);
    std::string GetNextLocation(const IContentManager& content);

    Shared<SoloClueMissionSet> SetAt(std::string_view locationId) const;
    Shared<SoloClueMissionSet> SetOffering(int64_t missionRefId) const;
    Shared<SoloClueMissionSet> UnfinishedChallengeAt(std::string_view locationId, int64_t now) const;

    Shared<RewardEntry> _reward;
};

}  // namespace Velmora::Model
