#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// The template of a raid, with its four goals.
struct HighValueTargets : IKepItem {
    int32_t TimeMins = 0;
    CurrencyType CostType = CurrencyType::None;
    int32_t CostAmount = 0;
    int32_t MaxAttempts = 0;
    OptionalText BattleScenes;
    OptionalText Mission1;  // the name of a GoalId
    OptionalText GachaBox1;
    int32_t ItemsGained1 = 0;
    OptionalText Mission2;
    OptionalText GachaBox2;
    int32_t ItemsGained2 = 0;
    OptionalText Mission3;
    OptionalText GachaBox3;
    int32_t ItemsGained3 = 0;
    OptionalText Mission4;
    OptionalText GachaBox4;
    int32_t ItemsGained4 = 0;

    List<std::string> GetBattleScenes() const { return Texts(BattleScenes); }

    static void Describe(TypeBuilder<HighValueTargets>& type);
};
using HighValueTargetsList = ContentTable<HighValueTargets>;

/// The rules of the raid goal that the id names.
struct MissionRequirements : IKepItem {
    bool Exclusive = false;
    int32_t ProportionofRaidRewards = 0;  // not read
    OptionalText RaidBossGachaBoxReward;  // not read
    int32_t NumberofPulls = 0;            // not read

    static void Describe(TypeBuilder<MissionRequirements>& type);
};
using MissionRequirementsList = ContentTable<MissionRequirements>;

/// The template of a mission in support of a player under fire.
struct UnderfireMissions : IKepItem {
    int32_t Slots = 0;
    int32_t TeamSize = 0;
    int32_t AlignmentRequirement = 0;
    int32_t MinimumRarityRequirement = 0;
    int32_t SpecificCharacterRarityRequirement = 0;
    OptionalText RewardBox;
    int32_t NumberOfPulls = 0;
    int32_t Time = 0;    // not read
    int32_t Weight = 0;  // not read

    static void Describe(TypeBuilder<UnderfireMissions>& type);
};
using UnderfireMissionsList = ContentTable<UnderfireMissions>;

/// The time that a support mission takes off, by the duration of the under-fire mission.
struct UnderFireMissionReduction : IKepItem {
    int32_t MissionTimeMins = 0;
    int32_t ReductionPerSupportMissionMins = 0;

    static void Describe(TypeBuilder<UnderFireMissionReduction>& type);
};
using UnderFireMissionReductionList = ContentTable<UnderFireMissionReduction>;

}  // namespace Velmora::Model
