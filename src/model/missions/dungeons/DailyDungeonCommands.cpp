/*
 * Refreshes the daily dungeons and starts battles in them. Starting one checks the player's level,
 * the mission, its cost and the team, then turns the mission's waves into an encounter and hands
 * it to the combat model. The battle's type, mission and scene are also noted on the root model.
 */
#include "model/missions/dungeons/DailyDungeonCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {

DESCRIBE(CheckDailyDungeonsCommand) {
    type.Base<ModelCommand>().FIELDS(DailyDungeonModel, PlayerModel, CashierModel);
}

void CheckDailyDungeonsCommand::Execute(ModelCommandContext& context) {
    DailyDungeonModel->CheckTodaysDungeons(context, PlayerModel->Level, *CashierModel);
}

DESCRIBE(BeginDailyMissionCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, PlayerCharacterRefIds, DailyDungeonModel, DailyDungeonMissionRefId,
                                     Inventory, Cashier, BattleScene);
}

std::optional<Refusal> BeginDailyMissionCommand::Check(const CheckContext& context) const {
    const IContentManager& content = context.ContentManager;
    const int32_t level = Velmora->Player->Level;
    if (auto refusal = PlayerLevelFeatures::FeatureRefusal(content, LevelupFeature::DailyDungeon1, level)) {
        return refusal;
    }
    // Must come before the next line, which uses the mission without testing that it was found.
    if (auto refusal = DailyDungeonModel->MissingMission(DailyDungeonMissionRefId)) return refusal;
    const DailyDungeons& row = *DailyDungeonModel->GetMissionByRefId(DailyDungeonMissionRefId)->Data;
    if (auto refusal = StartCostRefusal(*Cashier, row.CostType, row.Cost, context.Time)) return refusal;
    if (auto refusal = TeamRefusal(*Inventory, PlayerCharacterRefIds)) return refusal;
    // The plan is dropped. Making it here brings up anything that planning throws during the
    // check, before the command changes something.
    PlanWaves(content);
    return std::nullopt;
}

List<PlannedWave> BeginDailyMissionCommand::PlanWaves(const IContentManager& content) const {
    return DailyDungeonModel->GetMissionByRefId(DailyDungeonMissionRefId)
        ->Waves.Select(
            [&](const DailyDungeonWave& wave) { return PlannedWave(wave.Enemy, wave.Level, wave.Rarity, content); });
}

void BeginDailyMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};
    // Planned before the combat model is fetched or created, so a failure in planning leaves no
    // half-prepared battle.
    const List<PlannedWave> waves = PlanWaves(context.ContentManager);

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    for (const PlannedWave& wave : waves) encounter.EnemyWaves.Add(wave.Create(context));
    // The combat model is told which mission it serves before the encounter starts.
    combat.DailyDungeonModel = DailyDungeonModel;
    combat.MissionRefId = DailyDungeonMissionRefId;
    // The encounter is moved away here and must not be used afterwards.
    combat.StartEncounter(std::move(encounter), context, VelmoraModel::CombatMissionType::DailyDungeon);
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::DailyDungeon;
    Velmora->CurrentBattleRefId = DailyDungeonMissionRefId;
    Velmora->CurrentBattleScene = BattleScene;
}

}  // namespace Velmora::Model
