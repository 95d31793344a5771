#pragma once

#include "model/Sdk.h"

// Save-data fixes repair players whom an older version left in a state that the rules cannot go on from. At start-up
// the shell runs the check, waits for its result and, if that sets the root's `RunFixes`, runs them and reloads.

namespace Velmora::Model {

/// Has the service answer, through the inbox, whether any fix is outstanding.
class CheckFixesCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;

    CheckFixesCommand() = default;
    explicit CheckFixesCommand(ModelRef<VelmoraModel> velmora) : Velmora(velmora) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckFixesCommand>& type);
};

class CheckFixesResultsCommand : public TrustedCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    bool runFixes = false;  // NOLINT(readability-identifier-naming): a stored name

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckFixesResultsCommand>& type);
};

/// Settles every outstanding fix, in order. A fix may touch any model, so all of them must be loaded.
class RunFixesCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    ModelRef<PlayerModel> Player;
    ModelRef<SettingsModel> Settings;
    ModelRef<CashierModel> Cashier;
    ModelRef<ShopModel> ShopModelDynamic;
    ModelRef<SoftSubscriptionsModel> SoftSubscriptionsModelDynamic;
    /// Sent, but never set.
    ModelRef<GachaModel> Gacha;
    ModelRef<BlackboardModel> Blackboard;
    ModelRef<CombatModel> Combat;
    ModelRef<CharacterInventoryModel> CharacterInventoryDynamic;
    ModelRef<XpItemInventoryModel> XpItemInventoryDynamic;
    ModelRef<MemoryInventoryModel> MemoryInventoryDynamic;
    ModelRef<EvolutionMaterialContainerModel> EvolutionMaterialsDynamic;
    ModelRef<TimedMissionModel> TimedMissionsDynamic;
    ModelRef<CaseContainerModel> CaseContainerDynamic;
    ModelRef<DailyDungeonModel> DailyDungeonDynamic;
    ModelRef<LocationModel> LocationModelDynamic;
    ModelRef<EvidenceModel> EvidenceModelDynamic;
    ModelRef<SoloClueModel> SoloClueModelDynamic;
    ModelRef<SocialMissionsModel> SocialMissonsModelDynamic;
    ModelRef<FTUEModel> FTUEModelDynamic;
    ModelRef<FTUEBattlesModel> FTUEBattlesModelDynamic;

    RunFixesCommand() = default;
    explicit RunFixesCommand(const Shared<VelmoraModel>& root);

    void Execute(ModelCommandContext& context) override;
    /// All but Gacha, which is sent but never used.
    ModelRefList GetModelRefs() const override;

    static void Describe(TypeBuilder<RunFixesCommand>& type);
};

}  // namespace Velmora::Model
