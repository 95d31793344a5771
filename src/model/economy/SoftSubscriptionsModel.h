#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// What every subscription pays out: one box for each cycle.
struct SoftSubscriptionDefinition {
    List<std::string> RewardBoxIds;
    List<int32_t> RewardBoxPulls;
    int32_t SoftSubscriptionCycleInMinutes = 0;

    static std::string Path() { return "Kep/SoftSubscription"; }

    static void Describe(TypeBuilder<SoftSubscriptionDefinition>& type);
};

/// Rewards pulled in advance, each to be claimed within its own cycle or lost.
struct SoftSubscription {
    int64_t Id = 0;
    /// One for each cycle.
    List<int64_t> RewardEntryIds;
    int32_t SubscriptionCycleInMinutes = 0;
    /// Cycle 0 counts as claimed from the start, as it does on the service, so its reward is never given.
    int32_t LastClaimCycle = 0;
    int64_t StartTime = 0;

    /// Tells whether any cycle comes after this one.
    bool ClaimRewardFromThisCycle(CashierModel& cashier, const ModelCommandContext& context);

    static void Describe(TypeBuilder<SoftSubscription>& type);
};

class SoftSubscriptionsModel : public Model {
public:
    List<SoftSubscription> SoftSubscriptions;
    /// That of the next subscription.
    int64_t SubscriptionId = 0;

    void AddSubscriptions(CashierModel& cashier, ModelCommandContext& context);
    /// Claims the current cycle of each, newest first, and drops those that have ended.
    void CheckSubscriptions(CashierModel& cashier, const ModelCommandContext& context);

    static void Describe(TypeBuilder<SoftSubscriptionsModel>& type);
};

class CheckSubscriptionsCommand : public ModelCommand {
public:
    ModelRef<SoftSubscriptionsModel> SubscriptionsModel;
    ModelRef<CashierModel> Cashier;

    CheckSubscriptionsCommand() = default;
    CheckSubscriptionsCommand(ModelRef<CashierModel> cashier, ModelRef<SoftSubscriptionsModel> subscriptions)
        : SubscriptionsModel(subscriptions), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {Cashier, SubscriptionsModel}; }

    static void Describe(TypeBuilder<CheckSubscriptionsCommand>& type);
};

}  // namespace Velmora::Model
