#pragma once

#include "core/Core.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class HVTMissionSharedModel;
class RewardItem;
class TimedMissionProgress;
class UnderfireMissionSharedModel;
}  // namespace Model

/// What an entry of the events popup says about a mission at this moment.
struct EventSummary {
    /// An entry that is `Gone` no longer concerns the player.
    enum class States { Gone, Locked, Available, Engaged, Finished };

    static EventSummary Of(const Model::HVTMissionSharedModel& raid);
    static EventSummary Of(const Model::UnderfireMissionSharedModel& mission);
    static EventSummary Of(const Model::DailyDungeonMission& mission);
    static EventSummary Of(const Model::TimedMissionProgress& mission);

    States State = States::Gone;
    /// It counts towards its tab's badge.
    bool WantsAttention = false;
    std::string Title{};
    std::string Info{};
    /// The character shown, if any.
    std::string TargetId{};
    /// How long it will take, or still takes.
    Optional<int64_t> Time{};
    /// The time is the length of a mission that has not begun, not a countdown.
    bool IsLength = false;
    int32_t Health = 0;
    /// 0 where there is no health to show.
    int32_t MaxHealth = 0;
    /// Of a locked mission, the player level that opens it; 0 when none is known.
    int32_t UnlockLevel = 0;
    /// The reference ids of the player's characters who are away on it.
    List<int64_t> Team{};
    /// Of a finished mission, what waits to be claimed.
    List<Shared<Model::RewardItem>> Rewards{};
};

}  // namespace Velmora
