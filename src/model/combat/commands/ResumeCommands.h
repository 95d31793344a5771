#pragma once

#include "model/combat/commands/CombatCommand.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora::Model {

class CaseProgressionModel;
class SoloClueMission;
struct FTUEBattles;

/// Prepares a stored battle for its replay, and attaches the mission that will receive its outcome. The sender fills in
/// what the kind of battle needs.
class ResumeCombatCommand : public CombatCommand {
public:
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<CaseProgressionModel> CaseProgression;
    ModelRef<class DailyDungeonModel> DailyDungeonModel;
    ModelRef<FTUEBattlesModel> FTUEBattlesModelDynamic;
    Optional<List<Shared<FTUEBattles>>> FTUEBattle;
    Optional<List<HVTMissionSharedModel::Target>> HVTTargets;
    ModelRef<SoloClueMission> SoloClueMissionRef;

    using CombatCommand::CombatCommand;
    /// References only the models given, and keeps no list of rows unless there is one.
    ResumeCombatCommand(const Shared<VelmoraModel>& root, const Shared<class SoloClueModel>& soloClue,
                        const Shared<SoloClueMission>& soloClueMission,
                        const Shared<CaseProgressionModel>& caseProgression,
                        const Shared<class DailyDungeonModel>& dailyDungeon, const Shared<FTUEBattlesModel>& tutorial,
                        const List<Shared<FTUEBattles>>& tutorialBattle,
                        Optional<List<HVTMissionSharedModel::Target>> raidTargets);

    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override {
        return {Velmora,           SoloClueModel,      CaseProgression,
                DailyDungeonModel, SoloClueMissionRef, FTUEBattlesModelDynamic};
    }

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<ResumeCombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
    bool ReportsToRaid() const override { return false; }
    void RenewRaidTargets(CombatModel& combat, ModelCommandContext& context) const;
};

/// Replays the next portion. Send it until the battle's `CurrentResumeReturnIndex` is that of its last step.
class CombatRunResumeCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<CombatRunResumeCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
    bool ReportsToRaid() const override { return false; }
};

}  // namespace Velmora::Model
