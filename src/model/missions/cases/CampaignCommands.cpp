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

EnemyWave CreateWave(ModelCommandContext& context, const StoryBattles& row, int32_t difficulty, bool isSynthetic) {
    using Case = CaseProgressionModel;
    return CreateEnemyWave(context, row.GetEnemyId(),
                           isSynthetic ? Case::GetSyntheticEnemyLevel(row) : Case::GetEnemyLevel(row, difficulty),
                           isSynthetic ? Case::GetSyntheticEnemyRarity(row) : Case::GetEnemyRarity(row, difficulty));
}

}  // namespace

DESCRIBE(BeginCampaignMissionCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, PlayerCharacterRefIds, CaseContainerModel, Inventory, Cashier,
                                     BattleScene);
}

void BeginCampaignMissionCommand::Execute(ModelCommandContext& context) {
    const CaseProgressionModel& current = CaseContainerModel->RequireCurrentCase("BeginCampaignMissionCommand");
    const auto first = current.GetFirstWave(context.ContentManager);
    RequireStartCost(*Cashier, first->CostType, CaseProgressionModel::GetCost(*first, current.Difficulty),
                     context.Time);
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};
    const bool isSynthetic = UsesSyntheticDifficulty();

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    for (const auto& row : current.GetCurrentMission(context.ContentManager)) {
        encounter.EnemyWaves.Add(CreateWave(context, *row, current.Difficulty, isSynthetic));
    }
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
