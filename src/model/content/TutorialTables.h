#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// A step of the tutorial. The tutorial model stores copies, so the columns are part of the save format.
struct FTUE : IKepItem {
    OptionalText FTUEControl;
    OptionalText CharacterId;
    OptionalText Target;
    OptionalText SceneName;  // the screen
    OptionalText Context;    // when the step starts
    OptionalText SpecialCondition;
    OptionalText PreRunner;
    OptionalText PostRunner;
    OptionalText TextDeliveryType;
    OptionalText AnchorHorizontal;
    int32_t OffsetHorizontal = 0;
    OptionalText AnchorVertical;
    int32_t OffsetVertical = 0;
    float ScrimOpacity = 0;
    int32_t DelayIntroMS = 0;
    int32_t DelayInteractionMS = 0;
    int32_t DelayOutroMS = 0;
    OptionalText ScriptID;
    int32_t NarrativeID = 0;
    bool IsCheckpoint = false;
    bool ShouldPreventRollback = false;
    bool ShouldEnableSyntheticDifficulty = false;
    OptionalText Reward;

    static void Describe(TypeBuilder<FTUE>& type);
};
using FTUEList = ContentTable<FTUE>;

/// One enemy wave of a tutorial battle. A battle is all the rows with one id.
struct FTUEBattles : IKepItem {
    int32_t nodeLocation = 0;  // NOLINT(readability-identifier-naming): a column's name
    OptionalText MissionGiverID;
    OptionalText ArenaLocation;
    CurrencyType CostType = CurrencyType::None;
    int32_t CostAmount = 0;  // not read
    int32_t WaveId = 0;      // not read
    int32_t MomentIDPre = 0;
    OptionalText FTUEIDPre;  // a narrative id
    int32_t MomentIDPost = 0;
    OptionalText FTUEIdPost;  // a narrative id
    OptionalText EvidenceID;
    OptionalText EnemyID;
    OptionalText EnemyRarity;
    OptionalText EnemyLevel;
    OptionalText RewardBoxID;
    OptionalText DummyRewardBoxId;  // not read
    int32_t NumberOfPulls = 0;

    List<std::string> GetEnemyID() const { return Texts(EnemyID); }
    List<int32_t> GetEnemyRarity() const { return Integers(EnemyRarity); }
    List<int32_t> GetEnemyLevel() const { return Integers(EnemyLevel); }

    static void Describe(TypeBuilder<FTUEBattles>& type);
};
using FTUEBattlesList = ContentTable<FTUEBattles>;

/// The panels of the information popup that a step's `Target` names.
struct FTUEStepDetails : IKepItem {
    OptionalText TextEntry1;
    OptionalText TextEntry2;
    OptionalText TextEntry3;
    OptionalText Image1;
    OptionalText Image2;
    OptionalText Image3;
    bool IsSingleStep = false;

    static void Describe(TypeBuilder<FTUEStepDetails>& type);
};
using FTUEStepDetailsList = ContentTable<FTUEStepDetails>;

}  // namespace Velmora::Model
