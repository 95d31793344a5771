/*
 * Starts the battle of the current case, first checking and then building it. Both Check and
 * Execute plan the waves, so content that cannot be used throws before any combat is set up.
 * Execute then creates the enemies, hands the encounter to the combat model and notes the battle's
 * type and scene on the root model. The tutorial command reuses all this and replaces two hooks,
 * one that may refuse and one that picks the source of enemy levels and rarities.
 */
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

// The enemies are the same either way; the flag changes their levels and rarities. The synthetic
// values come from the row alone, so the difficulty plays no part in them.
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

std::optional<Refusal> BeginCampaignMissionCommand::Check(const CheckContext& context) const {
    const IContentManager& content = context.ContentManager;
    // Has to come first, as the lines below dereference the current case.
    if (auto refusal = CaseContainerModel->RefuseWithoutCurrentCase("BeginCampaignMissionCommand")) return refusal;
    const CaseProgressionModel& current = *CaseContainerModel->GetCurrentCase();
    // The first wave alone sets the currency and the cost for the whole battle, however many waves
    // follow.
    const auto first = current.GetFirstWave(content);
    const int32_t cost = CaseProgressionModel::GetCost(*first, current.Difficulty);
    if (auto refusal = StartCostRefusal(*Cashier, first->CostType, cost, context.Time)) return refusal;
    if (auto refusal = TeamRefusal(*Inventory, PlayerCharacterRefIds)) return refusal;
    // Stands before the planning, because the tutorial's choice of difficulty requires a current
    // step.
    if (auto refusal = TutorialRefusal()) return refusal;
    // The plans are dropped here. The call is made for the exception that broken content raises.
    PlanWaves(content);
    return std::nullopt;
}

List<PlannedWave> BeginCampaignMissionCommand::PlanWaves(const IContentManager& content) const {
    const CaseProgressionModel& current = *CaseContainerModel->GetCurrentCase();
    // Read once, so that all waves of a battle use the same source of levels.
    const bool isSynthetic = UsesSyntheticDifficulty();
    return current.GetCurrentMission(content).Select(
        [&](const auto& row) { return PlanWave(*row, current.Difficulty, isSynthetic, content); });
}

void BeginCampaignMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // The command's time is the random seed, so the seed does not have to be stored separately.
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};
    // Planned before GetOrCreate, so that an exception leaves the combat model as it was.
    const List<PlannedWave> waves = PlanWaves(context.ContentManager);

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    // Waves are added in the order of the mission's rows.
    for (const PlannedWave& wave : waves) encounter.EnemyWaves.Add(wave.Create(context));
    combat.CaseProgression = CaseContainerModel->GetCurrentCase();
    combat.StartEncounter(std::move(encounter), context, VelmoraModel::CombatMissionType::CaseFileMission);
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::CaseFileMission;
    Velmora->CurrentBattleScene = BattleScene;
}

DESCRIBE(BeginFTUECampaignMissionCommand) {
    type.Base<BeginCampaignMissionCommand>().FIELDS(FTUEModel);
}

std::optional<Refusal> BeginFTUECampaignMissionCommand::TutorialRefusal() const {
    return FTUEModel->RefuseWithoutStep();
}

bool BeginFTUECampaignMissionCommand::UsesSyntheticDifficulty() const {
    return FTUEModel->RequireCurrentStep().ShouldEnableSyntheticDifficulty;
}

}  // namespace Velmora::Model
