/*
 * Registers the fields of a timed mission and works out its remaining time from a time the caller
 * passes in, then a speedup cost from that remaining time.
 */
#include "model/missions/timed/TimedMissionProgress.h"

#include "model/content/MissionTables.h"
#include "model/missions/WireNames.h"

namespace Velmora::Model {

DESCRIBE(TimedMissionProgress) {
    InMissions(type).Base<Model>().FIELDS(IsStarted, IsCompleted, IsCollected, IsRushed, StartTime, CreationTime,
                                          Duration, ExpirationTime, MissionId, MissionTartgetId, TeamPower,
                                          LowBonusTarget, HighBonusTarget, MissionData, Participants, MapCoordinateX,
                                          MapCoordinateY, RewardEntryId, RewardEntryIdLowBonus, RewardEntryIdHighBonus,
                                          EscalationChance, EscalationResolved, EscalationType);
}

int64_t TimedMissionProgress::TimeRemaining(int64_t now) const {
    // Started at 1,000 with a duration of 5,000, it has 2,000 left at 4,000 and 0 from 6,000 on.
    return IsCompleted ? 0 : std::max<int64_t>(StartTime + Duration - now, 0);
}

int32_t TimedMissionProgress::GetSpeedupCost(int64_t now, int32_t baseCost, FixedPoint minuteCost) const {
    const FixedPoint millisPerUnit = 60'000 * minuteCost;
    // With 5,400,000 ms left and a minuteCost of 3, this adds 5,400,000 / 180,000 = 30 units to
    // baseCost.
    return baseCost + (FixedPoint(TimeRemaining(now)) / millisPerUnit + 0.5).ToInt32();
}

}  // namespace Velmora::Model
