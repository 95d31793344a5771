/*
 * Starts a battle that has already been set up. The type and id that the setup left on the root
 * decide which model is charged, or, in a raid, that the enemies take over the raid's health. Only
 * after that does the combat model go on with SyncAfterCombatReady.
 */
#include "model/combat/commands/CombatReadyCommand.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/RaidReports.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora::Model {

using BattleType = VelmoraModel::CombatMissionType;

DESCRIBE(CombatReadyCommand) {
    type.Base<CombatCommand>().FIELDS(SoloClueModel, CaseContainer, DailyDungeonModel, HvtTargets);
}

CombatReadyCommand::CombatReadyCommand(ModelRef<VelmoraModel> root, ModelRef<class SoloClueModel> soloClueModel,
                                       ModelRef<CaseContainerModel> caseContainer,
                                       ModelRef<class DailyDungeonModel> dailyDungeonModel,
                                       Optional<List<HVTMissionSharedModel::Target>> raidTargets)
    : CombatCommand(root),
      SoloClueModel(soloClueModel),
      CaseContainer(caseContainer),
      DailyDungeonModel(dailyDungeonModel),
      HvtTargets(std::move(raidTargets)) {}

std::optional<Refusal> CombatReadyCommand::Check(const CheckContext&) const {
    if (auto refusal = RefuseUnknownBattleType()) return refusal;
    // Comes before the switch because the raid case calls Battle(), which dereferences the battle
    // without a test.
    if (auto refusal = RefuseWithoutBattle()) return refusal;
    const int64_t mission = Velmora->CurrentBattleRefId;
    switch (Velmora->CurrentBattleType) {
        case BattleType::SoloClueMission: return SoloClueModel->PaymentRefusal(mission);
        case BattleType::DailyDungeon: return DailyDungeonModel->MissingMission(mission);
        case BattleType::HVTMission:
            // SyncWithRaid reads one target for each enemy by index, so a shorter list would be
            // read past its end.
            return RefuseFewerTargetsThan(Battle().Teams[Team::Enemy].Units.Count(), HvtTargets);
        default: break;
    }
    return std::nullopt;
}

void CombatReadyCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    CombatModel& combat = Battle();
    CashierModel& cashier = *Velmora->Cashier;
    const int64_t mission = Velmora->CurrentBattleRefId;
    switch (Velmora->CurrentBattleType) {
        case BattleType::SoloClueMission: SoloClueModel->PayForMission(mission, context, cashier); break;
        case BattleType::CaseFileMission: CaseContainer->GetCurrentCase()->PayForMission(context, cashier); break;
        case BattleType::DailyDungeon: DailyDungeonModel->PayForMission(mission, context, cashier); break;
        case BattleType::HVTMission: SyncWithRaid(combat); break;
        // The remaining kinds, the tutorial's battles among them, have nothing to pay here.
        default: break;
    }
    combat.SyncAfterCombatReady(context, cashier);
}

/// Other players may have hurt the targets while the scene was loading.
void CombatReadyCommand::SyncWithRaid(CombatModel& combat) const {
    const List<Shared<Unit>>& enemies = combat.Teams[Team::Enemy].Units;
    for (int i = 0; i < enemies.Count(); ++i) {
        // The raid's figure replaces the local one and is not subtracted from it: an enemy at 100
        // whose target stands at 70 goes to 70. Dead enemies are skipped, so a target's health
        // cannot bring them back.
        if (enemies[i]->IsAlive()) enemies[i]->Stats->Health.Value = (*HvtTargets)[i].GetCurrentHealth();
    }
    // From here on CombatHVTActionTrustedCommand lets other players' damage in. Set any earlier,
    // that damage would be overwritten by the health copied above.
    combat.HVTSynced = true;
}

}  // namespace Velmora::Model
