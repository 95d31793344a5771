#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class RewardItem;

/// Collects a reward entry that was given to the player: its items go to the inventories, the wallet, the current case
/// and the player's level. If one item fails, those before it stay collected and a later try goes on from there.
class ConsumeRewardCommand : public ModelCommand {
public:
    ModelRef<CashierModel> Cashier;
    /// The entry's `Id`.
    int64_t RewardEntryGuid = 0;
    ModelRef<CharacterInventoryModel> CharacterInventoryDynamic;
    ModelRef<XpItemInventoryModel> XpItemInventoryDynamic;
    ModelRef<MemoryInventoryModel> MemoryInventoryDynamic;
    ModelRef<EvolutionMaterialContainerModel> EvolutionMaterialContainerModelDynamic;
    ModelRef<CaseContainerModel> CaseContainerDynamic;
    ModelRef<PlayerModel> PlayerModelDynamic;
    ModelRef<SoftSubscriptionsModel> SoftSubscriptionsModelDynamic;
    /// The caller's record, whose statistics are updated in place.
    Shared<Discovery::PlayerDataInfoDiscovery> PlayerInfo;

    ConsumeRewardCommand() = default;
    /// The models listed above must be loaded by the time the command runs.
    ConsumeRewardCommand(const Shared<VelmoraModel>& root, int64_t entryId,
                         Shared<Discovery::PlayerDataInfoDiscovery> playerInfo);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ConsumeRewardCommand>& type);

private:
    void Apply(const RewardItem& item, ModelCommandContext& context);
    void AddCurrency(const RewardItem& item, int64_t now);
};

/// Trims the ledger's consumed entries.
class ClearConsumedRewardsCommand : public ModelCommand {
public:
    ModelRef<CashierModel> Cashier;

    ClearConsumedRewardsCommand() = default;
    explicit ClearConsumedRewardsCommand(ModelRef<CashierModel> cashier) : Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ClearConsumedRewardsCommand>& type);
};

}  // namespace Velmora::Model
