#include "model/combat/commands/ResumeCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/content/TutorialTables.h"

namespace Velmora::Model {

using BattleType = VelmoraModel::CombatMissionType;

DESCRIBE(ResumeCombatCommand) {
    type.Base<CombatCommand>().FIELDS(SoloClueModel, CaseProgression, DailyDungeonModel, FTUEBattlesModelDynamic,
                                      FTUEBattle, HVTTargets, SoloClueMissionRef);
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
        case BattleType::HVTMission: RenewRaidTargets(combat, context); break;
        default: break;
    }
    combat.ResumeEncounter(context.ContentManager, battleType);
    if (battleType == BattleType::HVTMission) combat.CombatAI->SetCurrentAiLogic(CombatAI::HVTAIIID);
}

/// The enemies start from the raid's present health, from which the replay takes this battle's damage once more.
void ResumeCombatCommand::RenewRaidTargets(CombatModel& combat, ModelCommandContext& context) const {
    if (combat.HVTMissionId.IsEmpty()) throw Exception("Trying to resume HVT mission, but no mission.");
    const List<Shared<CharacterModel>>& enemies = combat.CurrentEncounter->EnemyWaves.front().EnemyCharacters;
    if (HVTTargets->Count() < enemies.Count()) throw ArgumentException("Too few raid targets");
    for (int i = 0; i < enemies.Count(); ++i) {
        const HVTMissionSharedModel::Target& target = (*HVTTargets)[i];
        enemies[i]->InitForBattle(context, target.CharacterID, target.Level, target.Rarity,
                                  HVTMissionSharedModel::GetStatOverrides(target));
    }
}

DESCRIBE(CombatRunResumeCommand) {
    type.Base<CombatCommand>();
}

void CombatRunResumeCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    Battle().RunResume(context.ContentManager);
}

}  // namespace Velmora::Model
