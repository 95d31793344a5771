#pragma once

#include <functional>

#include "core/Core.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class HVTMissionSharedModel;
class RewardItem;
class TimedMissionProgress;
class UnderfireMissionSharedModel;
}  // namespace Model

/// What an entry of the events popup shows of a mission as it is set up, and what it follows until it is set up again.
struct EventSummary {
    /// An entry that is `Gone` no longer concerns the player.
    enum class States { Gone, Locked, Available, Engaged, Finished };

    static EventSummary Of(const Shared<Model::HVTMissionSharedModel>& raid);
    static EventSummary Of(const Shared<Model::UnderfireMissionSharedModel>& mission);
    static EventSummary Of(const Shared<Model::DailyDungeonMission>& mission);
    static EventSummary Of(const Shared<Model::TimedMissionProgress>& mission);

    States State = States::Gone;
    /// It counts towards its tab's badge.
    bool WantsAttention = false;
    std::string Title{};
    std::string Info{};
    /// The character shown, if any.
    std::string TargetId{};
    /// How long it will take, as a length; a running mission has its `Countdown` instead.
    Optional<int64_t> Time{};
    /// The time left, read at every frame while it runs; the entry is set up again once it is out.
    std::function<int64_t()> Countdown{};
    /// Of a raid under way: it has ended some other way than by the clock, and the entry is set up again.
    std::function<bool()> IsOver{};
    /// Of a raid, the health of its targets, and their health at the start: read again at every frame while it runs.
    std::function<std::pair<int32_t, int32_t>()> Health{};
    /// Of a locked mission, the player level that opens it; 0 when none is known.
    int32_t UnlockLevel = 0;
    /// The reference ids of the player's characters who are away on it.
    List<int64_t> Team{};
    /// Of a finished mission, what waits to be claimed, under its caption.
    bool ShowsRewards = false;
    List<Shared<Model::RewardItem>> Rewards{};
    /// Its button leads to the map: "Go", or "Claim" for a finished mission.
    bool CanGo = false;
};

}  // namespace Velmora
