#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

struct TimedMissions;

/// A job that a team does on its own: on offer, then running, then collected, and perhaps escalating after that.
class TimedMissionProgress : public Model, public IAnalyzable {
public:
    enum class EscalationTypes : int32_t { None, Underfire, HighValueTarget };

    bool IsStarted = false;
    /// Only by a rush: a mission that takes its time just has none remaining.
    bool IsCompleted = false;
    bool IsCollected = false;
    bool IsRushed = false;
    int64_t StartTime = 0;
    int64_t CreationTime = 0;
    int64_t Duration = 0;
    /// When the offer lapses.
    int64_t ExpirationTime = 0;
    OptionalText MissionId;
    /// The character shown with the mission. Stored under this spelling.
    OptionalText MissionTartgetId;
    FixedPoint TeamPower;
    // The team powers that earn the two bonus boxes.
    FixedPoint LowBonusTarget;
    FixedPoint HighBonusTarget;
    Shared<TimedMissions> MissionData;
    /// The reference ids of the characters sent.
    List<int64_t> Participants;
    int32_t MapCoordinateX = 0;
    int32_t MapCoordinateY = 0;
    int64_t RewardEntryId = 0;
    int64_t RewardEntryIdLowBonus = 0;
    int64_t RewardEntryIdHighBonus = 0;
    /// For display: the roll uses the running chance of `TimedMissionModel`.
    int32_t EscalationChance = 0;
    /// It did not escalate, or its social mission has been created.
    bool EscalationResolved = false;
    EscalationTypes EscalationType = EscalationTypes::None;

    int64_t TimeRemaining(int64_t now) const;
    int64_t ExpireTimeRemaining(int64_t now) const { return std::max<int64_t>(ExpirationTime - now, 0); }
    bool IsExpired(int64_t now) const { return now > ExpirationTime; }
    bool IsEscalatingTo(EscalationTypes kind) const { return !EscalationResolved && EscalationType == kind; }
    /// `minuteCost` is the number of minutes that one unit of the price buys.
    int32_t GetSpeedupCost(int64_t now, int32_t baseCost, FixedPoint minuteCost) const;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<TimedMissionProgress>& type);
};
ENUM_NAMES(TimedMissionProgress::EscalationTypes, None, Underfire, HighValueTarget);

}  // namespace Velmora::Model
