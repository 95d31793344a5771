#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class PlannedWave;

/// Brings the dungeons up to date; the screens run it before they show any.
class CheckDailyDungeonsCommand : public ModelCommand {
public:
    ModelRef<class DailyDungeonModel> DailyDungeonModel;
    ModelRef<class PlayerModel> PlayerModel;
    ModelRef<class CashierModel> CashierModel;

    CheckDailyDungeonsCommand() = default;
    CheckDailyDungeonsCommand(ModelRef<class DailyDungeonModel> dungeons, ModelRef<class PlayerModel> player,
                              ModelRef<class CashierModel> cashier)
        : DailyDungeonModel(dungeons), PlayerModel(player), CashierModel(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckDailyDungeonsCommand>& type);
};

/// Starts a dungeon's battle. It is for the screens to keep the player from one that is completed or above their level.
class BeginDailyMissionCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    /// The leader first.
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<class DailyDungeonModel> DailyDungeonModel;
    int64_t DailyDungeonMissionRefId = 0;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    OptionalText BattleScene;

    BeginDailyMissionCommand() = default;
    BeginDailyMissionCommand(ModelRef<VelmoraModel> root, List<int64_t> team,
                             ModelRef<class DailyDungeonModel> dungeons, int64_t missionRefId,
                             ModelRef<CharacterInventoryModel> roster, ModelRef<CashierModel> cashier,
                             std::string battleScene)
        : Velmora(root),
          PlayerCharacterRefIds(std::move(team)),
          DailyDungeonModel(dungeons),
          DailyDungeonMissionRefId(missionRefId),
          Inventory(roster),
          Cashier(cashier),
          BattleScene(std::move(battleScene)) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BeginDailyMissionCommand>& type);

private:
    /// Throws for broken content.
    List<PlannedWave> PlanWaves(const IContentManager& content) const;
};

}  // namespace Velmora::Model
