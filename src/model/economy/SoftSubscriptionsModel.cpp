/*
 * Pulls all rewards of a subscription when it starts and releases them one cycle at a time.
 * AddSubscriptions stores the ids of the pulled entries in cycle order, so a cycle's number is
 * also its index in RewardEntryIds. CheckSubscriptions later asks each subscription to claim its
 * current cycle, which cancels the missed ones, and removes it once no cycle is left.
 */
#include "model/economy/SoftSubscriptionsModel.h"

#include "core/types/Describe.h"
#include "model/Time.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

DESCRIBE(SoftSubscriptionDefinition) {
    type.FIELDS(RewardBoxIds, RewardBoxPulls, SoftSubscriptionCycleInMinutes);
}

DESCRIBE(SoftSubscription) {
    type.FIELDS(Id, RewardEntryIds, SubscriptionCycleInMinutes, LastClaimCycle, StartTime);
}

bool SoftSubscription::ClaimRewardFromThisCycle(CashierModel& cashier, const ModelCommandContext& context) {
    const int64_t cycle = Divide(context.Time - StartTime, MinutesToMillis(SubscriptionCycleInMinutes));
    const int cycles = RewardEntryIds.Count();
    // Any other cycle than the last claimed one is claimed, also an earlier one, as on the service; before the start
    // there is no cycle to claim.
    if (cycle >= 0 && cycle != LastClaimCycle) {
        // Starts at the last claimed cycle itself, since cycle 0 counts as claimed though its
        // entry was never given. With 3 cycles and LastClaimCycle 0, a check in cycle 2 cancels
        // entries 0 and 1 and gives entry 2. The second bound keeps a check after the end inside
        // the list.
        for (int missed = LastClaimCycle; missed < cycle && missed < cycles; ++missed) {
            cashier.CancelUngivenReward(RewardEntryIds[missed]);
        }
        if (cycle < cycles) {
            cashier.GiveRewardEntryToPlayer(RewardEntryIds[cycle], context);
            LastClaimCycle = static_cast<int32_t>(cycle);
        }
    }
    // Already false in the last cycle, whose reward was handled just above: of 3 cycles, cycle 1
    // gives true and cycle 2 false.
    return cycle + 1 < cycles;
}

DESCRIBE(SoftSubscriptionsModel) {
    type.Base<Model>().FIELDS(SoftSubscriptions, SubscriptionId);
}

void SoftSubscriptionsModel::AddSubscriptions(CashierModel& cashier, ModelCommandContext& context) {
    const auto& definition = context.ContentManager.Table<SoftSubscriptionDefinition>();
    // The loop below indexes both lists by cycle. Checking first means that no id is used up and
    // no box pulled when it throws; surplus pulls are ignored.
    if (definition.RewardBoxPulls.Count() < definition.RewardBoxIds.Count()) {
        throw Exception("The soft subscription has fewer RewardBoxPulls than RewardBoxIds");
    }
    SoftSubscription subscription{.Id = SubscriptionId++,
                                  .SubscriptionCycleInMinutes = definition.SoftSubscriptionCycleInMinutes,
                                  .StartTime = context.Time};
    for (int cycle = 0; cycle < definition.RewardBoxIds.Count(); ++cycle) {
        // Pulled as not available, so ConsumeRewardCommand refuses the entry until its cycle gives
        // it to the player.
        const GachaPull pull{.BoxId = definition.RewardBoxIds[cycle],
                             .CurrencySource = CurrencySource::SoftSubscription,
                             .RewardSource = RewardSource::SoftSubscription,
                             .AmountOfPulls = definition.RewardBoxPulls[cycle],
                             .AvailableToPlayer = false};
        subscription.RewardEntryIds.Add(cashier.PullGachabox(context, pull)->Id);
    }
    SoftSubscriptions.Add(std::move(subscription));
}

void SoftSubscriptionsModel::CheckSubscriptions(CashierModel& cashier, const ModelCommandContext& context) {
    // Runs backwards because RemoveAt shifts only the later elements, which have been visited by
    // then.
    for (int i = SoftSubscriptions.Count() - 1; i >= 0; --i) {
        if (!SoftSubscriptions[i].ClaimRewardFromThisCycle(cashier, context)) SoftSubscriptions.RemoveAt(i);
    }
}

DESCRIBE(CheckSubscriptionsCommand) {
    type.Base<ModelCommand>().FIELDS(SubscriptionsModel, Cashier);
}

void CheckSubscriptionsCommand::Execute(ModelCommandContext& context) {
    SubscriptionsModel->CheckSubscriptions(*Cashier, context);
}

}  // namespace Velmora::Model
