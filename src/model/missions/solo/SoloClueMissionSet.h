#pragma once

#include "model/missions/solo/SoloClueMission.h"

namespace Velmora::Model {

/// The chain of battles at one location, with its win streak. It goes on offering battles until it expires.
class SoloClueMissionSet : public Model {
public:
    /// The lowest and the highest power of an opponent.
    List<int32_t> PowerRange;
    List<std::string> DisplayedDifficulty;
    // The milestone rewards, held back until earned. The third is 0 where there are only two.
    int64_t Ms1RewardEntryId = 0;
    int64_t Ms2RewardEntryId = 0;
    int64_t Ms3RewardEntryId = 0;
    /// The streaks that earn them.
    List<int32_t> MilestoneRewardPoints;
    /// Only stored.
    int32_t CurrentMission = 0;
    int32_t WinStreak = 0;
    /// The length of the challenge; 0 without one.
    int32_t MissionCount = 0;
    Shared<SoloClueMission> NextMission;
    /// Only stored.
    int32_t RandomSeed = 0;
    OptionalText MapLocationId;
    /// The row in the location challenges table, also for a set without a challenge.
    OptionalText Id;
    int64_t ExpirationTime = 0;
    bool LastMissionFailed = false;
    /// False from a defeat until the player has continued the streak or given it up.
    bool LastMissionResultSolved = false;
    /// Grows with each continue.
    FixedPoint OpponentDifficultyFactor;

    ModelList GetModels() const override { return {NextMission}; }

    int64_t GetTimeRemaining(int64_t now) const { return std::max<int64_t>(ExpirationTime - now, 0); }
    bool IsActive(int64_t now) const { return GetTimeRemaining(now) > 0; }
    bool HasThirdMilestone() const { return MilestoneRewardPoints.Count() > 2; }
    /// Two or three.
    List<int64_t> MilestoneEntryIds() const;
    /// The milestones that are earned and wait to be opened.
    int32_t GetNumberRewardAvailable(const CashierModel& cashier) const;
    /// What the challenge asks for at the present streak.
    int32_t GetStreakDifficulty(const IContentManager& content) const;

    /// Gives the milestones that the present streak earns, unless an earlier streak has.
    void GiveMilestones(const ModelCommandContext& context, CashierModel& cashier) const;

    static void Describe(TypeBuilder<SoloClueMissionSet>& type);
};

}  // namespace Velmora::Model
