#include "model/combat/commands/ResumeCommands.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/content/TutorialTables.h"

namespace Velmora::Model {

using BattleType = VelmoraModel::CombatMissionType;

DESCRIBE(ResumeCombatCommand) {
    type.Base<CombatCommand>().FIELDS(SoloClueModel, CaseProgression, DailyDungeonModel, FTUEBattlesModelDynamic,
                                      FTUEBattle, SoloClueMissionRef);
}

void ResumeCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    RequireKnownBattleType();
    CombatModel& combat = Battle();
    const BattleType battleType = Velmora->CurrentBattleType;
    switch (battleType) {
        case BattleType::SoloClueMission:
            combat.SoloClueModel = SoloClueModel;
            combat.SoloClueMission = SoloClueMissionRef;
            break;
        case BattleType::CaseFileMission: combat.CaseProgression = CaseProgression; break;
        case BattleType::DailyDungeon:
            combat.DailyDungeonModel = DailyDungeonModel;
            combat.MissionRefId = Velmora->CurrentBattleRefId;
            break;
        case BattleType::FTUEBattle:
            combat.FTUEBattlesModel = FTUEBattlesModelDynamic;
            combat.FTUEBattle = FTUEBattle;
            break;
        default: break;
    }
    combat.ResumeEncounter(context.ContentManager, battleType);
}

DESCRIBE(CombatRunResumeCommand) {
    type.Base<CombatCommand>();
}

void CombatRunResumeCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    Battle().RunResume(context.ContentManager);
}

}  // namespace Velmora::Model
