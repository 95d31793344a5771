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

void BeginDailyMissionCommand::Execute(ModelCommandContext& context) {
    PlayerLevelFeatures::RequireFeature(context.ContentManager, LevelupFeature::DailyDungeon1, Velmora->Player->Level);
    const auto mission = DailyDungeonModel->RequireMission(DailyDungeonMissionRefId);
    RequireStartCost(*Cashier, mission->Data->CostType, mission->Data->Cost, context.Time);
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};
    const auto waves = mission->Waves.Select([&](const DailyDungeonWave& wave) {
        return PlannedWave(wave.Enemy, wave.Level, wave.Rarity, context.ContentManager);
    });

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    for (const PlannedWave& wave : waves) encounter.EnemyWaves.Add(wave.Create(context));
    combat.DailyDungeonModel = DailyDungeonModel;
    combat.MissionRefId = DailyDungeonMissionRefId;
    combat.StartEncounter(std::move(encounter), context, VelmoraModel::CombatMissionType::DailyDungeon);
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::DailyDungeon;
    Velmora->CurrentBattleRefId = DailyDungeonMissionRefId;
    Velmora->CurrentBattleScene = BattleScene;
}

}  // namespace Velmora::Model
