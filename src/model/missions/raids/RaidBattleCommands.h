#pragma once

#include "model/missions/raids/HVTMissionSharedModel.h"

// A raid battle begins with a request to the raid, which counts the attempt and answers with the targets as they stand.

namespace Velmora::Model {

class BeginHVTCombatCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    Guid HVTModelId;
    /// The leader first.
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;

    BeginHVTCombatCommand() = default;
    BeginHVTCombatCommand(ModelRef<VelmoraModel> root, Guid modelId, List<int64_t> team,
                          ModelRef<CharacterInventoryModel> roster, ModelRef<CashierModel> cashier,
                          std::string battleScene)
        : Velmora(root),
          HVTModelId(modelId),
          PlayerCharacterRefIds(std::move(team)),
          Inventory(roster),
          Cashier(cashier),
          BattleScene(std::move(battleScene)) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BeginHVTCombatCommand>& type);
};

/// Always answered: a participant with attempts left succeeds unless the raid has ended at `Time`.
class BeginHVTCombatCommandSharedCommand : public ISharedCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    Guid HVTModelId;
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;
    int64_t Time = 0;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<BeginHVTCombatCommandSharedCommand>& type);

private:
    void Admit(SharedCommandContext& context, HVTMissionSharedModel& raid) const;
};

/// Starts the battle.
class BeginCombatHVTSuccessfulCommand : public TrustedCommand {
public:
    CurrencyType HVTCostType{};
    int32_t HVTCost = 0;
    /// The raid's, which seeds all of its battles alike.
    int64_t StartTime = 0;
    List<HVTMissionSharedModel::Target> Targets;
    ModelRef<VelmoraModel> Velmora;
    Guid HVTModelId;
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;
    int64_t Time = 0;
    int32_t MaxTurns = 0;
    int64_t MaxTime = 0;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BeginCombatHVTSuccessfulCommand>& type);
};

/// Only tells the screens.
class HVTStartFailedCommand : public TrustedCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    Guid HVTModelId;
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;
    int64_t Time = 0;

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<HVTStartFailedCommand>& type);
};

}  // namespace Velmora::Model
