/*
 * Reports case files, daily dungeons, solo clue missions and timed missions to analytics. The
 * constructors register keys and readers, and the base class calls the readers later, after the
 * constructor's local variables are gone; the helper lambdas here therefore capture by value
 * whatever a reader needs. Nested data such as waves, opponents and rewards is flattened into
 * texts separated by semicolons. Parallel texts belong together by position, so their order and
 * their gaps carry meaning.
 */
#include "model/analytics/ModelView.h"
#include "model/analytics/RewardLists.h"
#include "model/content/MissionTables.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/timed/TimedMissionProgress.h"

namespace Velmora::Model {
namespace {

/// This view's lists end without their semicolons.
std::string Trimmed(std::string list) {
    // "3;5;" becomes "3;5". A text that is empty or all semicolons finds no position, and npos + 1
    // wraps to 0, so the whole text is erased.
    return list.erase(list.find_last_not_of(';') + 1);
}

// No identity key is declared, so a change report from this view holds the case id's change and
// nothing to say which container it came from.
struct CaseContainerModelAnalytics : ModelView<CaseContainerModel> {
    explicit CaseContainerModelAnalytics(CaseContainerModel& model) : ModelView(model, "CaseContainer") {
        Counter("CurrentCasefileId", &CaseContainerModel::CurrentCaseId);
    }
};

struct CaseProgressionModelAnalytics : ModelView<CaseProgressionModel> {
    explicit CaseProgressionModelAnalytics(CaseProgressionModel& model) : ModelView(model, "CaseProgression") {
        Identity("RefId", &CaseProgressionModel::RefId);
        Counter("Intel", &CaseProgressionModel::Intel);
        Field("Route", &CaseProgressionModel::Route);
        Field("Status", &CaseProgressionModel::Status);
        Field("CurrentMissionId", &CaseProgressionModel::CurrentMissionId);
        Field("Difficulty", &CaseProgressionModel::Difficulty);
        // Registered last, so it also ends a change report, after RefId. As an identity it is not
        // compared: a different case id alone starts no report.
        Identity("CasefileId", &CaseProgressionModel::CaseId);
    }
};

struct DailyDungeonModelAnalytics : ModelView<DailyDungeonModel> {
    explicit DailyDungeonModelAnalytics(DailyDungeonModel& model) : ModelView(model, "DailyDungeon") {
        Counter("CurrentDay", &DailyDungeonModel::CurrentDay);
        Counter("LastDifficulty", &DailyDungeonModel::LastDifficulty);
        Snapshot("Mission_RefIds", RefIds(&DailyDungeonModel::Missions));
    }
};

struct DailyDungeonMissionModelAnalytics : ModelView<DailyDungeonMission> {
    explicit DailyDungeonMissionModelAnalytics(DailyDungeonMission& model) : ModelView(model, "DailyDungeonMission") {
        Identity("RefId", &DailyDungeonMission::RefId);
        Field("IsCompleted", &DailyDungeonMission::IsCompleted);
        // Data must be set whenever a report is made, since both the snapshot and the comparison
        // read through it.
        Field("Data_Id", [](const DailyDungeonMission& m) { return m.Data->Id; });
        // Writes a wave as all its enemies, then all their levels, then all their rarities.
        // Enemies 7 and 8 with levels 3 and 4 and rarities 1 and 2 give "7;8;3;4;1;2;", and the
        // next wave follows with no other mark between them. The last semicolon stays, unlike in
        // the solo clue lists.
        Snapshot("Waves", [](const DailyDungeonMission& m) {
            const std::identity itself;
            std::string text;
            for (const DailyDungeonWave& wave : m.Waves) {
                text += ListOf(wave.Enemy, itself) + ListOf(wave.Level, itself) + ListOf(wave.Rarity, itself);
            }
            return text;
        });
        Field("MapLocationId", &DailyDungeonMission::MapLocationId);
    }
};

struct SoloClueMissionModelAnalytics : ModelView<SoloClueMission> {
    explicit SoloClueMissionModelAnalytics(SoloClueMission& model) : ModelView(model, "SoloClueMission") {
        // Makes a reader for one property of the rewards out of a member pointer or a function.
        // Going through the same reward list for each property keeps the texts parallel.
        const auto rewards = [](auto value) {
            return [value](const SoloClueMission& m) { return Trimmed(ListOf(m.Rewards, value)); };
        };
        // Joins the items of all waves into one text. `bind_front` fixes the wave number as the
        // first argument, because ListOf passes a value function the item alone. Trimming waits
        // until the end, as the semicolon after one wave's last item is what separates it from the
        // next wave.
        const auto perOpponent = [](auto waves, auto value) {
            return [waves, value](const SoloClueMission& m) {
                std::string text;
                for (const auto& [wave, items] : m.*waves) text += ListOf(items, std::bind_front(value, wave));
                return Trimmed(text);
            };
        };
        // Takes the wave number only to fit the call above, and drops it.
        const auto itself = [](int32_t, const auto& item) { return item; };

        Identity("RefId", &SoloClueMission::RefId);
        Field("MapLocationId", &SoloClueMission::MapLocationId);
        Field("ExpirationTime", &SoloClueMission::ExpirationTime);
        Field("Difficulty", &SoloClueMission::Difficulty);
        Field("RewardEntryId", &SoloClueMission::RewardEntryId);
        // The word "null" holds the place of a reward that carries no model. An empty text would
        // be lost at the end of the list, where trimming removes it: "12;;" would become "12",
        // while "12;null;" becomes "12;null".
        Snapshot("Rewards_RewardRefId", rewards([](const RewardItem& item) { return GetRewardRefId(item, "null"); }));
        Snapshot("Rewards_RewardType", rewards(&RewardItem::RewardType));
        Snapshot("Rewards_RewardId", rewards(&RewardItem::RewardId));
        Snapshot("Rewards_RewardAmount", rewards(&RewardItem::RewardAmount));
        Counter("Cost", &SoloClueMission::Cost);
        Field("CostType", &SoloClueMission::CostType);
        Field("Completed", &SoloClueMission::Completed);
        // Repeats the wave number once per opponent, so that it lines up with the Opponents text.
        // Opponents a and b in wave 1 and c in wave 2 give "1;1;2" here and "a;b;c" there.
        Snapshot("Waves",
                 perOpponent(&SoloClueMission::Opponents, [](int32_t wave, const std::string&) { return wave; }));
        Snapshot("Opponents", perOpponent(&SoloClueMission::Opponents, itself));
        Snapshot("OpponentRarities", perOpponent(&SoloClueMission::OpponentRarities, itself));
        Snapshot("OpponentLevels", perOpponent(&SoloClueMission::OpponentLevels, itself));
    }
};

struct TimedMissionModelAnalytics : ModelView<TimedMissionModel> {
    explicit TimedMissionModelAnalytics(TimedMissionModel& model) : ModelView(model, "TimedMission") {
        Snapshot("CurrentMission_RefIds", RefIds(&TimedMissionModel::CurrentMissions));
        Field("NextMissionSpawnTime", &TimedMissionModel::NextMissionSpawnTime);
    }
};

struct TimedMissionProgressModelAnalytics : ModelView<TimedMissionProgress> {
    explicit TimedMissionProgressModelAnalytics(TimedMissionProgress& model)
        : ModelView(model, "TimedMissionProgress") {
        // A snapshot tells the fixed-point value itself, but changes are compared and told as
        // whole numbers, so a move within the same whole number is not reported. The helper's own
        // `this` serves only during construction; the stored reader keeps just the member pointer.
        const auto power = [this](std::string_view name, FixedPoint TimedMissionProgress::* value) {
            Field(name, value, [value](const TimedMissionProgress& m) { return (m.*value).ToInt32(); });
        };

        Identity("RefId", &TimedMissionProgress::RefId);
        Field("IsStarted", &TimedMissionProgress::IsStarted);
        Field("IsCompleted", &TimedMissionProgress::IsCompleted);
        Field("IsCollected", &TimedMissionProgress::IsCollected);
        Field("IsRushed", &TimedMissionProgress::IsRushed);
        Field("StartTime", &TimedMissionProgress::StartTime);
        Field("CreationTime", &TimedMissionProgress::CreationTime);
        Field("Duration", &TimedMissionProgress::Duration);
        Field("ExpirationTime", &TimedMissionProgress::ExpirationTime);
        Field("MissionId", &TimedMissionProgress::MissionId);
        Field("MissionTartgetId", &TimedMissionProgress::MissionTartgetId);
        power("TeamPower", &TimedMissionProgress::TeamPower);
        power("LowBonusTarget", &TimedMissionProgress::LowBonusTarget);
        power("HighBonusTarget", &TimedMissionProgress::HighBonusTarget);
        // MissionData must be set before any report, as it is read without a check.
        Field("MissionData_Id", [](const TimedMissionProgress& m) { return m.MissionData->Id; });
        // Zero means that no one is in the place, and such places are skipped: 5, 0, 9 gives
        // "5;9;". The text therefore does not tell which place a participant holds.
        Snapshot("Participants", [](const TimedMissionProgress& m) {
            return ListOf(m.Participants.Where([](int64_t refId) { return refId != 0; }), std::identity());
        });
        Field("RewardEntryId", &TimedMissionProgress::RewardEntryId);
        Field("RewardEntryIdLowBonus", &TimedMissionProgress::RewardEntryIdLowBonus);
        Field("RewardEntryIdHighBonus", &TimedMissionProgress::RewardEntryIdHighBonus);
        Counter("EscalationChance", &TimedMissionProgress::EscalationChance);
        Field("EscalationResolved", &TimedMissionProgress::EscalationResolved);
        // Told by the name of the enum value, so renaming a value changes the reported text.
        Field("EscalationType", [](const TimedMissionProgress& m) { return EnumName(m.EscalationType); });
    }
};

}  // namespace

Shared<IEmitsRecords> CaseContainerModel::GetAnalyticsView() {
    return New<CaseContainerModelAnalytics>(*this);
}

Shared<IEmitsRecords> CaseProgressionModel::GetAnalyticsView() {
    return New<CaseProgressionModelAnalytics>(*this);
}

Shared<IEmitsRecords> DailyDungeonModel::GetAnalyticsView() {
    return New<DailyDungeonModelAnalytics>(*this);
}

Shared<IEmitsRecords> DailyDungeonMission::GetAnalyticsView() {
    return New<DailyDungeonMissionModelAnalytics>(*this);
}

// The view reads the mission it was made from, not a copy of its fields, so a later report tells
// the values of that moment.
Shared<IEmitsRecords> SoloClueMission::GetAnalyticsView() {
    return New<SoloClueMissionModelAnalytics>(*this);
}

Shared<IEmitsRecords> TimedMissionModel::GetAnalyticsView() {
    return New<TimedMissionModelAnalytics>(*this);
}

Shared<IEmitsRecords> TimedMissionProgress::GetAnalyticsView() {
    return New<TimedMissionProgressModelAnalytics>(*this);
}

}  // namespace Velmora::Model
