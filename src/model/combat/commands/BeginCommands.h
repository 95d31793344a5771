#pragma once

#include "model/combat/commands/CombatCommand.h"

// These set a battle up. Nothing is paid until `CombatReadyCommand`.

namespace Velmora::Model {

class PlannedWave;
class SoloClueMission;
struct FTUEBattles;

/// Begins the battle of a street mission.
class BeginCombatCommand : public CombatCommand {
public:
    /// The leader first.
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SoloClueModel> SoloClueModelDynamic;
    ModelRef<SoloClueMission> SoloClueMissionDynamic;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;
    /// Absent without a loan. A loaned character joins last and gains no experience.
    OptionalText LoanedCharacterId;
    int32_t LoanedCharacterLevel = 0;
    int32_t LoanedCharacterRarity = 0;

    BeginCombatCommand() = default;
    BeginCombatCommand(ModelRef<VelmoraModel> root, List<int64_t> team, ModelRef<SoloClueMission> mission,
                       ModelRef<CharacterInventoryModel> inventory, ModelRef<SoloClueModel> soloClueModel,
                       ModelRef<CashierModel> cashier, OptionalText battleScene, OptionalText loanedId = {},
                       int32_t loanedLevel = 0, int32_t loanedRarity = 0);

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<BeginCombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
    /// Throws for broken content.
    List<PlannedWave> PlanWaves(const IContentManager& content) const;
};

/// Begins one of the tutorial's scripted battles, which are free.
class BeginFTUECombatCommand : public CombatCommand {
public:
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<FTUEBattlesModel> FTUEBattlesModelDynamic;
    /// One row for each wave.
    List<Shared<FTUEBattles>> FTUEBattle;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;

    BeginFTUECombatCommand() = default;
    BeginFTUECombatCommand(ModelRef<VelmoraModel> root, List<int64_t> team, std::string_view battleId,
                           ModelRef<CharacterInventoryModel> inventory, ModelRef<FTUEBattlesModel> battles,
                           ModelRef<CashierModel> cashier, OptionalText battleScene);

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<BeginFTUECombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
    /// Throws for broken content.
    List<PlannedWave> PlanWaves(const IContentManager& content) const;
};

}  // namespace Velmora::Model
