#include "model/combat/commands/CombatCommand.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Model {

DESCRIBE(CombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, SkillId, OriginatorName);
}

CombatCommand::CombatCommand(const Shared<VelmoraModel>& root) : Velmora(root) {}

void CombatCommand::Execute(ModelCommandContext& context) {
    SkillId = -1;
    ExecuteCombatCommand(context);
}

CombatModel& CombatCommand::Battle() const {
    if (!Velmora->Combat) throw InvalidOperationException("No battle in progress");
    return *Velmora->Combat;
}

void CombatCommand::RequireKnownBattleType() const {
    using enum VelmoraModel::CombatMissionType;
    const auto battleType = Velmora->CurrentBattleType;
    if (battleType < SoloClueMission || battleType > Debug) throw Exception("Unknown battle type");
}

}  // namespace Velmora::Model
