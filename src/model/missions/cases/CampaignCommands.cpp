#include "model/missions/cases/CampaignCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/StoryTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora::Model {
namespace {

PlannedWave PlanWave(const StoryBattles& row, int32_t difficulty, bool isSynthetic, const IContentManager& content) {
    using Case = CaseProgressionModel;
    if (isSynthetic)
        return {row.GetEnemyId(), Case::GetSyntheticEnemyLevel(row), Case::GetSyntheticEnemyRarity(row), content};
    return {row.GetEnemyId(), Case::GetEnemyLevel(row, difficulty), Case::GetEnemyRarity(row, difficulty), content};
}

}  // namespace

DESCRIBE(BeginCampaignMissionCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, PlayerCharacterRefIds, CaseContainerModel, Inventory, Cashier,
                                     BattleScene);
}

void BeginCampaignMissionCommand::Execute(ModelCommandContext& context) {
    const IContentManager& content = context.ContentManager;
    const CaseProgressionModel& current = CaseContainerModel->RequireCurrentCase("BeginCampaignMissionCommand");
    const auto first = current.GetFirstWave(content);
    RequireStartCost(*Cashier, first->CostType, CaseProgressionModel::GetCost(*first, current.Difficulty),
                     context.Time);
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};
    const bool isSynthetic = UsesSyntheticDifficulty();
    const auto waves = current.GetCurrentMission(content).Select(
        [&](const auto& row) { return PlanWave(*row, current.Difficulty, isSynthetic, content); });

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    for (const PlannedWave& wave : waves) encounter.EnemyWaves.Add(wave.Create(context));
    combat.CaseProgression = CaseContainerModel->GetCurrentCase();
    combat.StartEncounter(std::move(encounter), context, VelmoraModel::CombatMissionType::CaseFileMission);
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::CaseFileMission;
    Velmora->CurrentBattleScene = BattleScene;
}

DESCRIBE(BeginFTUECampaignMissionCommand) {
    type.Base<BeginCampaignMissionCommand>().FIELDS(FTUEModel);
}

bool BeginFTUECampaignMissionCommand::UsesSyntheticDifficulty() const {
    return FTUEModel->RequireCurrentStep().ShouldEnableSyntheticDifficulty;
}

}  // namespace Velmora::Model
