/*
 * Brings a stored battle back into play in two stages. One command checks that a battle exists and
 * that its type is known, hands the combat the mission objects that fit this type, and calls
 * ResumeEncounter. A second command, sent repeatedly, then moves the replay on by one RunResume
 * call at a time. Both reach the combat through Battle(), so their checks refuse when there is
 * none. Raids take an extra step, in which their first wave is set up again from the targets that
 * the sender supplies.
 */
#include "model/combat/commands/ResumeCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/combat/commands/RaidReports.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora::Model {

using BattleType = VelmoraModel::CombatMissionType;

DESCRIBE(ResumeCombatCommand) {
    type.Base<CombatCommand>().FIELDS(SoloClueModel, CaseProgression, DailyDungeonModel, FTUEBattlesModelDynamic,
                                      FTUEBattle, HVTTargets, SoloClueMissionRef);
}

namespace {

// Turns an absent model into an empty reference, so a sender can pass null for the missions that
// its battle does not have.
template <class T>
ModelRef<T> RefTo(const Shared<T>& model) {
    return model ? ModelRef<T>(model) : ModelRef<T>();
}

}  // namespace

// The word class before SoloClueModel and DailyDungeonModel is needed because the fields of the
// same names hide the types here.
ResumeCombatCommand::ResumeCombatCommand(const Shared<VelmoraModel>& root, const Shared<class SoloClueModel>& soloClue,
                                         const Shared<SoloClueMission>& soloClueMission,
                                         const Shared<CaseProgressionModel>& caseProgression,
                                         const Shared<class DailyDungeonModel>& dailyDungeon,
                                         const Shared<FTUEBattlesModel>& tutorial,
                                         const List<Shared<FTUEBattles>>& tutorialBattle,
                                         Optional<List<HVTMissionSharedModel::Target>> raidTargets)
    : CombatCommand(root),
      SoloClueModel(RefTo(soloClue)),
      CaseProgression(RefTo(caseProgression)),
      DailyDungeonModel(RefTo(dailyDungeon)),
      FTUEBattlesModelDynamic(RefTo(tutorial)),
      HVTTargets(std::move(raidTargets)),
      SoloClueMissionRef(RefTo(soloClueMission)) {
    if (!tutorialBattle.empty()) FTUEBattle = tutorialBattle;
}

// The order matters, since Battle() may be used only once RefuseWithoutBattle has passed. Types
// other than HVTMission need no more than these first two tests.
std::optional<Refusal> ResumeCombatCommand::Check(const CheckContext&) const {
    if (auto refusal = RefuseUnknownBattleType()) return refusal;
    if (auto refusal = RefuseWithoutBattle()) return refusal;
    if (Velmora->CurrentBattleType != BattleType::HVTMission) return std::nullopt;
    const CombatModel& combat = Battle();
    if (combat.HVTMissionId.IsEmpty()) return Refuse(NoBattle, "Trying to resume HVT mission, but no mission.");
    // RenewRaidTargets pairs enemies and targets by index, so the first wave's enemy count is the
    // number of targets needed: three enemies read targets 0 to 2.
    return RefuseFewerTargetsThan(combat.CurrentEncounter->EnemyWaves.front().EnemyCharacters.Count(), HVTTargets);
}

// Copies just the references that belong to the current battle type and ignores the command's
// other fields. A type without a case resumes with nothing attached. All of this precedes
// ResumeEncounter, so the replay starts with its mission in place.
void ResumeCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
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
    // Covers the first wave alone. Targets beyond its enemy count stay unused, but the list must
    // be present and no shorter than the wave, which is why Check comes first.
    const List<Shared<CharacterModel>>& enemies = combat.CurrentEncounter->EnemyWaves.front().EnemyCharacters;
    for (int i = 0; i < enemies.Count(); ++i) {
        const HVTMissionSharedModel::Target& target = (*HVTTargets)[i];
        enemies[i]->InitForBattle(context, target.CharacterID, target.Level, target.Rarity,
                                  HVTMissionSharedModel::GetStatOverrides(target));
    }
}

DESCRIBE(CombatRunResumeCommand) {
    type.Base<CombatCommand>();
}

std::optional<Refusal> CombatRunResumeCommand::Check(const CheckContext&) const {
    return RefuseWithoutBattle();
}

void CombatRunResumeCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    Battle().RunResume(context.ContentManager);
}

}  // namespace Velmora::Model
