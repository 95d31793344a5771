#pragma once

#include "model/combat/commands/CombatCommand.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora::Model {

/// The screens have shown the first wave: the mission's cost is paid and the clock starts. Not sent on a resume.
class CombatReadyCommand : public CombatCommand {
public:
    // Only what the kind of battle needs has to be present.
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<CaseContainerModel> CaseContainer;
    ModelRef<class DailyDungeonModel> DailyDungeonModel;
    Optional<List<HVTMissionSharedModel::Target>> HvtTargets;

    CombatReadyCommand() = default;
    explicit CombatReadyCommand(ModelRef<VelmoraModel> root, ModelRef<class SoloClueModel> soloClueModel = {},
                                ModelRef<CaseContainerModel> caseContainer = {},
                                ModelRef<class DailyDungeonModel> dailyDungeonModel = {},
                                Optional<List<HVTMissionSharedModel::Target>> raidTargets = {});

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<CombatReadyCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
    void SyncWithRaid(CombatModel& combat) const;
};

}  // namespace Velmora::Model
