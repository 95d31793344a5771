#include "model/combat/commands/CombatReadyCommand.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Model {

DESCRIBE(CombatReadyCommand) {
    type.Base<CombatCommand>().FIELDS(SoloClueModel, CaseContainer, DailyDungeonModel);
}

CombatReadyCommand::CombatReadyCommand(const Shared<VelmoraModel>& root, ModelRef<class SoloClueModel> soloClueModel,
                                       ModelRef<CaseContainerModel> caseContainer,
                                       ModelRef<class DailyDungeonModel> dailyDungeonModel)
    : CombatCommand(root), SoloClueModel(soloClueModel), CaseContainer(caseContainer), DailyDungeonModel(dailyDungeonModel) {}

void CombatReadyCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    RequireKnownBattleType();
    CombatModel& combat = Battle();
    combat.SyncAfterCombatReady(context, *Velmora->Cashier);
}

}  // namespace Velmora::Model
