#pragma once

#include "model/combat/commands/CombatCommand.h"

namespace Velmora::Model {

/// The screens have shown the first wave: the mission's cost is paid and the clock starts. Not sent on a resume.
class CombatReadyCommand : public CombatCommand {
public:
    // Only what the kind of battle needs has to be present.
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<CaseContainerModel> CaseContainer;
    ModelRef<class DailyDungeonModel> DailyDungeonModel;

    CombatReadyCommand() = default;
    explicit CombatReadyCommand(const Shared<VelmoraModel>& root, ModelRef<class SoloClueModel> soloClueModel = {},
                                ModelRef<CaseContainerModel> caseContainer = {},
                                ModelRef<class DailyDungeonModel> dailyDungeonModel = {});

    ModelRefList GetModelRefs() const override { return {Velmora, SoloClueModel, CaseContainer, DailyDungeonModel}; }

    static void Describe(TypeBuilder<CombatReadyCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

}  // namespace Velmora::Model
