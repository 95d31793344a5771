#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// One route through a story case. Most of its lists have one entry for each mission step.
struct StoryMissions : IKepItem {
    int32_t CaseFile = 0;
    OptionalText Description;  // not read
    OptionalText TargetIds;
    OptionalText DisplayedTargetIds;
    OptionalText SuspectConclusion;
    OptionalText TargetLocationID;    // empty for a random one
    OptionalText MissionGiverid;      // not read
    int32_t TargetsShownAtStart = 0;  // not read
    OptionalText IntelAmount;
    OptionalText BaseLineAmount;  // for sparing, for convicting
    int32_t DecisionTrigger = 0;  // not read
    int32_t Route = 0;
    int32_t LocationUnlockID = 0;         // not read
    int32_t AdditionalMinSoloClues = 0;   // not read
    int32_t AdditionalTimedMissions = 0;  // not read
    OptionalText AddToCasefileIntelGain;
    OptionalText AddToCasefilePostBattle;
    int32_t EndingNarrativeID = 0;

    List<std::string> GetTargetIds() const { return Texts(TargetIds); }
    List<std::string> GetDisplayedTargetIds() const { return Texts(DisplayedTargetIds); }
    List<int32_t> GetSuspectConclusion() const { return Integers(SuspectConclusion); }
    List<int32_t> GetIntelAmount() const { return Integers(IntelAmount); }
    List<int32_t> GetBaseLineAmount() const { return Integers(BaseLineAmount); }
    List<std::string> GetAddToCasefileIntelGain() const { return Texts(AddToCasefileIntelGain); }
    List<std::string> GetAddToCasefilePostBattle() const { return Texts(AddToCasefilePostBattle); }

    static void Describe(TypeBuilder<StoryMissions>& type);
};
using StoryMissionsList = ContentTable<StoryMissions>;

/// One enemy wave of a mission step. The columns that end in Diff1 to Diff4 serve the difficulties 0 to 3.
struct StoryBattles : IKepItem {
    int32_t CaseFile = 0;
    OptionalText Description;  // not read
    int32_t Route = 0;
    int32_t MissionId = 0;  // the step, from 1
    int32_t NarrativeBriefID = 0;
    int32_t WaveId = 0;
    OptionalText TargetID;  // not read
    OptionalText EnemyId;
    OptionalText MomentIDPre;   // 1 dialogue, 2 evidence gathering
    OptionalText MomentIDPost;  // likewise, and 4 for the verdict
    OptionalText NarrativeIDPre;
    OptionalText NarrativeIDPost;
    OptionalText EvidenceId;
    CurrencyType CostType = CurrencyType::None;
    int32_t CostDiff1 = 0;
    int32_t CostDiff2 = 0;
    int32_t CostDiff3 = 0;
    int32_t CostDiff4 = 0;
    OptionalText EnemyRarityDiff1;
    OptionalText SyntheticEnemyRarityDiff1;  // when the tutorial asks for it
    OptionalText EnemyLevelDiff1;
    OptionalText SyntheticEnemyLevelDiff1;
    OptionalText EnemyRarityDiff2;
    OptionalText EnemyLevelDiff2;
    OptionalText EnemyRarityDiff3;
    OptionalText EnemyLevelDiff3;
    OptionalText EnemyRarityDiff4;
    OptionalText EnemyLevelDiff4;
    int32_t NumberofPulls = 0;  // not read
    OptionalText RewardBoxDiff1;
    int32_t NumberofPullsDiff1 = 0;
    OptionalText RewardBoxDiff2;
    int32_t NumberofPullsDiff2 = 0;
    OptionalText RewardBoxDiff3;
    int32_t NumberofPullsDiff3 = 0;
    OptionalText RewardBoxDiff4;
    int32_t NumberofPullsDiff4 = 0;
    OptionalText BattleScene;

    List<std::string> GetEnemyId() const { return Texts(EnemyId); }
    List<int32_t> GetMomentIDPre() const { return Integers(MomentIDPre); }
    List<int32_t> GetMomentIDPost() const { return Integers(MomentIDPost); }
    List<int32_t> GetNarrativeIDPre() const { return Integers(NarrativeIDPre); }
    List<int32_t> GetNarrativeIDPost() const { return Integers(NarrativeIDPost); }
    List<int32_t> GetEnemyRarityDiff1() const { return Integers(EnemyRarityDiff1); }
    List<int32_t> GetSyntheticEnemyRarityDiff1() const { return Integers(SyntheticEnemyRarityDiff1); }
    List<int32_t> GetEnemyLevelDiff1() const { return Integers(EnemyLevelDiff1); }
    List<int32_t> GetSyntheticEnemyLevelDiff1() const { return Integers(SyntheticEnemyLevelDiff1); }
    List<int32_t> GetEnemyRarityDiff2() const { return Integers(EnemyRarityDiff2); }
    List<int32_t> GetEnemyLevelDiff2() const { return Integers(EnemyLevelDiff2); }
    List<int32_t> GetEnemyRarityDiff3() const { return Integers(EnemyRarityDiff3); }
    List<int32_t> GetEnemyLevelDiff3() const { return Integers(EnemyLevelDiff3); }
    List<int32_t> GetEnemyRarityDiff4() const { return Integers(EnemyRarityDiff4); }
    List<int32_t> GetEnemyLevelDiff4() const { return Integers(EnemyLevelDiff4); }

    static void Describe(TypeBuilder<StoryBattles>& type);
};
using StoryBattlesList = ContentTable<StoryBattles>;

}  // namespace Velmora::Model
