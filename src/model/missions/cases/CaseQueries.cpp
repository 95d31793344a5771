/*
 * Answers questions about a case from the story tables and changes no progress. One mission
 * definition covers a whole route and holds lists with an entry per target, read at
 * `CurrentMissionId` - 1. Battles have a row per wave and are narrowed by case, then by route and
 * mission number. The static getters at the end pick the column of such a row that belongs to a
 * difficulty.
 */
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora::Model {
namespace {

using Battles = CaseProgressionModel::Battles;

/// One of a family of columns. An unknown difficulty counts as the first.
template <class T>
T ByDifficulty(int32_t difficulty, T first, T second, T third, T fourth) {
    // Difficulties count from 0 but the columns from 1, so 0 reads `Diff1`, 2 reads `Diff3`, and
    // -1 or 4 falls back to `Diff1`.
    return difficulty == 1 ? second : difficulty == 2 ? third : difficulty == 3 ? fourth : first;
}

}  // namespace

// Takes case and route as arguments, so it can also be asked about a route the player is not on.
Shared<StoryMissions> CaseProgressionModel::GetMissionDefinition(const IContentManager& content, int32_t caseId,
                                                                 int32_t route) {
    return content.Table<StoryMissionsList>().Find(
        [&](const auto& row) { return row->CaseFile == caseId && row->Route == route; });
}

// `NextDifficultyRefusal` calls this for the exception alone and drops the row.
Shared<StoryMissions> CaseProgressionModel::RequireMissionDefinition(const IContentManager& content, int32_t caseId,
                                                                     int32_t route) {
    if (auto definition = GetMissionDefinition(content, caseId, route)) return definition;
    throw KeyNotFoundException(Format("Case {0} has no route {1}", caseId, route));
}

Shared<StoryMissions> CaseProgressionModel::GetCurrentMissionDefinition(const IContentManager& content) const {
    return GetMissionDefinition(content, CaseId, Route);
}

Shared<StoryMissions> CaseProgressionModel::RequireCurrentMissionDefinition(const IContentManager& content) const {
    return RequireMissionDefinition(content, CaseId, Route);
}

Battles CaseProgressionModel::GetAllBattles(const IContentManager& content) const {
    return content.Table<StoryBattlesList>().Where([&](const auto& row) { return row->CaseFile == CaseId; });
}

Battles CaseProgressionModel::GetMission(const IContentManager& content, int32_t missionId) const {
    // Each match is one wave of the mission. A number the route does not have gives an empty list,
    // not an error.
    return GetAllBattles(content).Where(
        [&](const auto& row) { return row->Route == Route && row->MissionId == missionId; });
}

Battles CaseProgressionModel::GetCurrentMission(const IContentManager& content) const {
    return GetMission(content, CurrentMissionId);
}

Battles CaseProgressionModel::GetPreviousMission(const IContentManager& content) const {
    // A win normally raises the number, so with mission 3 current the last one won is 2. The win
    // that closes the case leaves the number alone, so there the current mission is the one won.
    return GetMission(content, CaseClosed ? CurrentMissionId : CurrentMissionId - 1);
}

Battles CaseProgressionModel::GetNextMission(const IContentManager& content) const {
    // On the last mission this asks for a number past the end of the route.
    return GetMission(content, CurrentMissionId + 1);
}

// Cost, boss rarity and target level are all read from this one row, so the order of the waves in
// the table decides them.
Shared<StoryBattles> CaseProgressionModel::GetFirstWave(const IContentManager& content) const {
    const Battles waves = GetCurrentMission(content);
    if (waves.empty()) {
        throw KeyNotFoundException(Format("Case {0} has no battle {1} on route {2}", CaseId, CurrentMissionId, Route));
    }
    return waves.front();
}

int32_t CaseProgressionModel::GetCurrentBossRarity(const IContentManager& content) const {
    // The first entry of the column stands for the boss, so the column must have at least one.
    return GetEnemyRarity(*GetFirstWave(content), Difficulty).front();
}

int32_t CaseProgressionModel::GetTargetLevel(const IContentManager& content) const {
    return GetEnemyLevel(*GetFirstWave(content), Difficulty).front();
}

OptionalText CaseProgressionModel::GetCurrentTarget(const IContentManager& content) const {
    const List<std::string> remaining = GetRemainingTargetIds(content);
    // The remaining targets begin with the current one, so the first is the answer.
    return remaining.empty() ? OptionalText() : OptionalText(remaining.front());
}

List<std::string> CaseProgressionModel::GetRemainingTargetIds(const IContentManager& content) const {
    // A closed case keeps the number of its last target, which would otherwise still be listed as
    // remaining.
    if (CaseClosed) return {};
    const List<std::string> targets = RequireCurrentMissionDefinition(content)->GetTargetIds();
    if (!targets.HasIndex(TargetIndex())) return {};
    // The current target is included: on mission 2 of "a", "b", "c" the index is 1 and the result
    // is "b", "c".
    return List<std::string>(targets.begin() + TargetIndex(), targets.end());
}

int32_t CaseProgressionModel::GetNextIntelRequirement(const IContentManager& content) const {
    const List<int32_t> amounts = RequireCurrentMissionDefinition(content)->GetIntelAmount();
    // 0 when the list has no amount for this target. `AddIntel` then finds an empty bar already
    // full and reveals nothing.
    return amounts.HasIndex(TargetIndex()) ? amounts[TargetIndex()] : 0;
}

List<Shared<SpecialMoments>> CaseProgressionModel::GetSpecialMoments(const IContentManager& content) const {
    // Moments are matched by case and mission number; the route plays no part.
    return content.Table<SpecialMomentsList>().Where(
        [&](const auto& row) { return row->CaseFile == CaseId && row->MissionId == CurrentMissionId; });
}

Shared<SpecialMoments> CaseProgressionModel::GetActiveSpecialMoment(const IContentManager& content) const {
    const auto moments = GetSpecialMoments(content);
    return moments.empty() ? nullptr : moments.front();
}

List<int32_t> CaseProgressionModel::GetAllowedNarrativeIds(const IContentManager& content, bool pre,
                                                           bool victory) const {
    // `victory` matters only after the battle: a lost one has no dialogues, while with `pre` it is
    // ignored.
    if (!pre && !victory) return {};
    List<int32_t> ids;
    for (const auto& wave : pre ? GetCurrentMission(content) : GetPreviousMission(content)) {
        // Each wave adds its closing dialogues before its opening ones, and an id named by several
        // waves appears several times. A caller should not take the list for the order of play.
        ids.AddRange(wave->GetNarrativeIDPost());
        ids.AddRange(wave->GetNarrativeIDPre());
    }
    return ids;
}

int32_t CaseProgressionModel::GetCost(const StoryBattles& row, int32_t difficulty) {
    return ByDifficulty(difficulty, row.CostDiff1, row.CostDiff2, row.CostDiff3, row.CostDiff4);
}

List<int32_t> CaseProgressionModel::GetEnemyLevel(const StoryBattles& row, int32_t difficulty) {
    // These columns are read through getters, so the getter is chosen first and only that one is
    // called.
    const auto column = ByDifficulty(difficulty, &StoryBattles::GetEnemyLevelDiff1, &StoryBattles::GetEnemyLevelDiff2,
                                     &StoryBattles::GetEnemyLevelDiff3, &StoryBattles::GetEnemyLevelDiff4);
    return (row.*column)();
}

List<int32_t> CaseProgressionModel::GetEnemyRarity(const StoryBattles& row, int32_t difficulty) {
    const auto column = ByDifficulty(difficulty, &StoryBattles::GetEnemyRarityDiff1, &StoryBattles::GetEnemyRarityDiff2,
                                     &StoryBattles::GetEnemyRarityDiff3, &StoryBattles::GetEnemyRarityDiff4);
    return (row.*column)();
}

std::string CaseProgressionModel::GetRewardBox(const StoryBattles& row, int32_t difficulty) {
    // An empty name means that the wave has no box, and `UpdateReward` skips it.
    return ByDifficulty(difficulty, row.RewardBoxDiff1, row.RewardBoxDiff2, row.RewardBoxDiff3, row.RewardBoxDiff4);
}

int32_t CaseProgressionModel::GetRewardNumberPulls(const StoryBattles& row, int32_t difficulty) {
    // Must follow the same difficulty as `GetRewardBox`, since `UpdateReward` uses the two
    // together for one pull.
    return ByDifficulty(difficulty, row.NumberofPullsDiff1, row.NumberofPullsDiff2, row.NumberofPullsDiff3,
                        row.NumberofPullsDiff4);
}

// Takes no difficulty: synthetic enemies have the levels of the first column throughout.
List<int32_t> CaseProgressionModel::GetSyntheticEnemyLevel(const StoryBattles& row) {
    return row.GetSyntheticEnemyLevelDiff1();
}

List<int32_t> CaseProgressionModel::GetSyntheticEnemyRarity(const StoryBattles& row) {
    return row.GetSyntheticEnemyRarityDiff1();
}

}  // namespace Velmora::Model
