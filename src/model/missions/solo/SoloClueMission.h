#pragma once

#include "model/Sdk.h"
#include "model/economy/RewardEntry.h"

namespace Velmora::Model {

class SoloClueMissionSet;

/// One battle on offer in a street. Its opponents and its reward are settled in advance, so that they can be shown.
class SoloClueMission : public Model, public IAnalyzable {
public:
    /// The row in the grind missions table.
    OptionalText Id;
    OptionalText MapLocationId;
    int64_t ExpirationTime = 0;
    /// From 1, easy, to 3, hard.
    int32_t Difficulty = 0;
    int64_t RewardEntryId = 0;
    List<Shared<RewardItem>> Rewards;
    int32_t Cost = 0;
    CurrencyType CostType = CurrencyType::None;
    /// Decides the opponents.
    int32_t RandomSeed = 0;
    bool Completed = false;
    // By wave, from 0.
    OrderedMap<int32_t, List<std::string>> Opponents;
    OrderedMap<int32_t, List<int32_t>> OpponentRarities;
    OrderedMap<int32_t, List<int32_t>> OpponentLevels;

    int32_t GetDifficulty() const { return Difficulty; }
    int64_t GetTimeRemaining(int64_t now) const { return std::max<int64_t>(ExpirationTime - now, 0); }

    /// Draws the opponents and levels each up to a power within the set's range, times `factor`.
    void GenerateOpponents(ModelCommandContext& context, const SoloClueMissionSet& set, const CashierModel& cashier,
                           FixedPoint factor);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<SoloClueMission>& type);
};

}  // namespace Velmora::Model
