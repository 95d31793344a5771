/*
 * Runs a battle command between two readings of the raid targets' health: check, first reading,
 * the command's own work, then a report of the difference. Outside a raid battle the first reading
 * is all zeros and nothing is published.
 */
#include "model/combat/commands/CombatCommand.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/RaidReports.h"

namespace Velmora::Model {

using RaidReport = HVTCombatActionCommandSharedCommand;

DESCRIBE(CombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, SkillId, OriginatorName);
}

CombatCommand::CombatCommand(ModelRef<VelmoraModel> root) : Velmora(root) {}

void CombatCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    SkillId = -1;
    // Has to come before the command's work, or the loss would come out as zero.
    const List<FixedPoint> healthBefore = RaidReport::MeasureHealth(*Velmora);
    ExecuteCombatCommand(context);
    if (ReportsToRaid()) RaidReport::Publish(context, *Velmora, healthBefore, OriginatorName);
}

CombatModel& CombatCommand::Battle() const {
    return *Velmora->Combat;
}

std::optional<Refusal> CombatCommand::RefuseWithoutBattle() const {
    if (Velmora->Combat) return std::nullopt;
    return Refuse<InvalidOperationException>(NoBattle, "No battle in progress");
}

std::optional<Refusal> CombatCommand::RefuseUnknownBattleType() const {
    using enum VelmoraModel::CombatMissionType;
    const auto battleType = Velmora->CurrentBattleType;
    // The range test relies on the order of the enum: a kind declared after Debug would be
    // refused.
    if (battleType >= SoloClueMission && battleType <= Debug) return std::nullopt;
    return Refuse(NoBattle, "Unknown battle type");
}

}  // namespace Velmora::Model
