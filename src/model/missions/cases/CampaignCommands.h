/*
 * Declares the command that starts a campaign battle, and its tutorial variant. The commands carry
 * the team and references to the models they work on. Check and Execute are written once in the
 * base class and call two protected hooks, which the tutorial class overrides. Unless overridden,
 * the hooks refuse nothing and leave the ordinary difficulty in place.
 */
#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

// A declaration is enough here, as the type appears only within the return type of a function that
// is declared but not defined.
class PlannedWave;

/// Starts the battle against the current target of the current case. The cost is paid when the battle is ready.
class BeginCampaignMissionCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    /// The leader first.
    List<int64_t> PlayerCharacterRefIds;
    // The word class is needed because the member has the name of its type. Within this class the
    // plain name means the member.
    ModelRef<class CaseContainerModel> CaseContainerModel;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;

    BeginCampaignMissionCommand() = default;
    BeginCampaignMissionCommand(ModelRef<VelmoraModel> root, List<int64_t> team,
                                ModelRef<class CaseContainerModel> cases, ModelRef<CharacterInventoryModel> roster,
                                ModelRef<CashierModel> cashier, std::string battleScene)
        : Velmora(root),
          PlayerCharacterRefIds(std::move(team)),
          CaseContainerModel(cases),
          Inventory(roster),
          Cashier(cashier),
          BattleScene(std::move(battleScene)) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BeginCampaignMissionCommand>& type);

protected:
    // Asked after the cost and the team, and before the waves are planned. An override can thus
    // rule out a state that UsesSyntheticDifficulty cannot handle.
    virtual std::optional<Refusal> TutorialRefusal() const { return std::nullopt; }
    // Decides for all waves at once whether levels and rarities ignore the case's difficulty.
    virtual bool UsesSyntheticDifficulty() const { return false; }

private:
    /// Throws for broken content.
    List<PlannedWave> PlanWaves(const IContentManager& content) const;
};

/// The same during the tutorial, whose current step may ask for enemies tuned to its script.
class BeginFTUECampaignMissionCommand : public BeginCampaignMissionCommand {
public:
    // Both hooks read the current step from here; the rest of the command does not use it.
    ModelRef<class FTUEModel> FTUEModel;

    BeginFTUECampaignMissionCommand() = default;
    BeginFTUECampaignMissionCommand(ModelRef<VelmoraModel> root, List<int64_t> team,
                                    ModelRef<class CaseContainerModel> cases, ModelRef<CharacterInventoryModel> roster,
                                    ModelRef<CashierModel> cashier, std::string battleScene,
                                    ModelRef<class FTUEModel> tutorial)
        : BeginCampaignMissionCommand(root, std::move(team), cases, roster, cashier, std::move(battleScene)),
          FTUEModel(tutorial) {}

    static void Describe(TypeBuilder<BeginFTUECampaignMissionCommand>& type);

protected:
    std::optional<Refusal> TutorialRefusal() const override;
    bool UsesSyntheticDifficulty() const override;
};

}  // namespace Velmora::Model
