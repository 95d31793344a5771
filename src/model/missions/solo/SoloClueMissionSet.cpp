/*
 * Works out what a win streak means for a chain of battles: how hard the next battle is, and which
 * milestone rewards it earns. Milestone entries exist from the start but are held back, and the
 * cashier's state of each entry tells whether it is still to be given, waits to be opened or is
 * used up.
 */
#include "model/missions/solo/SoloClueMissionSet.h"

#include "core/types/Describe.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

DESCRIBE(SoloClueMissionSet) {
    type.Base<Model>().FIELDS(PowerRange, DisplayedDifficulty, Ms1RewardEntryId, Ms2RewardEntryId, Ms3RewardEntryId,
                              MilestoneRewardPoints, CurrentMission, WinStreak, MissionCount, NextMission, RandomSeed,
                              MapLocationId, Id, ExpirationTime, LastMissionFailed, LastMissionResultSolved,
                              OpponentDifficultyFactor);
}

List<int64_t> SoloClueMissionSet::MilestoneEntryIds() const {
    List<int64_t> ids{Ms1RewardEntryId, Ms2RewardEntryId};
    if (HasThirdMilestone()) ids.Add(Ms3RewardEntryId);
    return ids;
}

int32_t SoloClueMissionSet::GetNumberRewardAvailable(const CashierModel& cashier) const {
    return MilestoneEntryIds().Count([&](int64_t id) {
        const auto entry = cashier.GetRewardEntryById(id);
        return entry && entry->AvailableToPlayer && !entry->IsConsumed();
    });
}

int32_t SoloClueMissionSet::GetStreakDifficulty(const IContentManager& content) const {
    const LocationChallenges& challenge = *content.Table<LocationChallengesList>().Get(Id);
    // With 3 easy and 2 moderate battles, streaks 0 to 2 give difficulty 1, streaks 3 and 4 give
    // 2, and from 5 on it is 3.
    if (WinStreak < challenge.EasyBattles) return 1;
    return WinStreak < challenge.EasyBattles + challenge.ModerateBattles ? 2 : 3;
}

void SoloClueMissionSet::GiveMilestones(const ModelCommandContext& context, CashierModel& cashier) const {
    const List<int64_t> ids = MilestoneEntryIds();
    for (int i = 0; i < ids.Count(); ++i) {
        // Ids and points are paired by index, so there must be at least two points. The match is
        // exact, so this has to run after each single step of the streak, or a milestone is passed
        // over.
        if (WinStreak != MilestoneRewardPoints[i]) continue;
        const auto entry = cashier.GetRewardEntryById(ids[i]);
        // A streak that was reset can reach the same milestone again; the entry is then already
        // given or consumed, and nothing happens.
        if (entry && !entry->AvailableToPlayer && !entry->IsConsumed())
            cashier.GiveRewardEntryToPlayer(ids[i], context);
    }
}

}  // namespace Velmora::Model
