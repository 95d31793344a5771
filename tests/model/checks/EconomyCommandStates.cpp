/*
 * Sets up gacha draws, shop purchases, reward collection and four upkeep commands in the states
 * where they are refused or run. The helpers change the player's content, cash or shop and hand
 * back a command that has not run yet, so the test can check it first. Where a refusal depends on
 * something done before, the state executes the same command or an equal one once and returns it
 * for a second try. Content edits come before the RefreshShopCommand that carries them into the
 * shop model.
 */
#include "model/checks/CommandStates.h"
#include "model/combat/CombatModel.h"
#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/GachaModel.h"
#include "model/economy/RewardCommands.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/shop/ShopCommands.h"
#include "model/shop/ShopConfig.h"
#include "model/shop/ShopModel.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

Shared<ModelCommand> Draw(TestPlayer& p, std::string_view id) {
    return New<BuyGachaCommand>(p.Root()->Cashier, p.Root()->Gacha, p.Content.Table<GachaList>().Get(id));
}

/// The second draw of Recruit within its hour of cooldown, with the diamonds the player holds less `spent`.
Shared<ModelCommand> SecondRecruit(TestPlayer& p, int32_t spent) {
    // The first draw is executed to start the cooldown, and the second is just returned. Recruit
    // can still be drawn within its cooldown as long as the diamonds suffice: with 0 spent it
    // runs, with 30 spent it is refused for currency.
    p.Execute(Draw(p, "Recruit"));
    p.Cashier().Pay(CurrencyType::Diamonds, spent, CurrencyTarget::None, p.Time);
    return Draw(p, "Recruit");
}

/// One product, Crate, on sale for a day at 10 cash, once.
Shared<ModelCommand> BuyCrate(TestPlayer& p, int32_t cost = 10, std::string id = "Crate") {
    const auto crate = New<ShopProductDefinitionV2>();
    crate->ShopProductDefinitionId = "Crate";
    crate->StartTime = p.Time;
    // A day in milliseconds: 24 * 60 * 60 * 1000 = 86,400,000.
    crate->EndTime = p.Time + 86'400'000;
    // The single step is what limits Crate to one purchase; a second try is refused with
    // NoPurchasesLeft.
    crate->PurchaseSteps.Add(New<PurchaseStepV2>(PurchaseStepV2{.CurrencyType = CurrencyType::Cash, .Cost = cost}));
    p.Content.Edit<ShopConfigV2>().ShopPages = {New<ShopPageDefinitionV2>("Page", std::vector{crate})};
    // The shop model learns of the new page by this refresh, so it has to follow the edit and
    // precede the purchase.
    p.Run<RefreshShopCommand>(p.Root()->ShopModelDynamic);
    return New<BuyShopItemCommand>(p.Root(), p.Root()->ShopModelDynamic, p.Root()->Cashier, id);
}

Shared<ModelCommand> Collect(TestPlayer& p, int64_t id) {
    return New<ConsumeRewardCommand>(p.Root(), id, New<Discovery::PlayerDataInfoDiscovery>());
}

// Returns the id of the reward entry that the pull created, which Collect needs to name it.
int64_t Pull(TestPlayer& p, bool available = true) {
    return p.Cashier().PullGachabox(p.Context(), {.BoxId = "Cash", .AvailableToPlayer = available})->Id;
}

}  // namespace

CommandStates EconomyCommandStates() {
    return {
        {"BuyGachaCommand",
         {{"Not egough currency", [](TestPlayer& p) { return SecondRecruit(p, 30); }},
          {"Cooldown not ready",
           [](TestPlayer& p) {
               // Unlike Recruit, a second Gift within the cooldown is refused for the cooldown
               // itself.
               p.Execute(Draw(p, "Gift"));
               return Draw(p, "Gift");
           }},
          {"", [](TestPlayer& p) { return SecondRecruit(p, 0); }}}},
        {"BuyShopItemCommand",
         {{"The shop has no item 'Barrel'", [](TestPlayer& p) { return BuyCrate(p, 10, "Barrel"); }},
          {"Cannot purchase during combat",
           [](TestPlayer& p) {
               const auto command = BuyCrate(p);
               // A combat model on the root is enough to block the purchase; no battle has to be
               // started.
               p.Root()->Combat = p.Models().Create<CombatModel>();
               return command;
           }},
          {"Cannot purchase id:Crate, not in KEP",
           [](TestPlayer& p) {
               // The command is made while Crate is on sale, and then the page is removed and the
               // shop refreshed. Crate has been in the shop before, so the refusal differs from
               // the one for Barrel, which never was.
               const auto command = BuyCrate(p);
               p.Content.Edit<ShopConfigV2>().ShopPages.clear();
               p.Run<RefreshShopCommand>(p.Root()->ShopModelDynamic);
               return command;
           }},
          {"Cannot purchase id:Crate reason: NotEnoughFunds", [](TestPlayer& p) { return BuyCrate(p, 1'000'000); }},
          {"Cannot purchase id:Crate reason: NoPurchasesLeft",
           [](TestPlayer& p) {
               const auto command = BuyCrate(p);
               // Uses up the one purchase step, so the same command meets an item with nothing
               // left to buy.
               p.Execute(command);
               return command;
           }},
          {"", [](TestPlayer& p) { return BuyCrate(p); }}}},
        {"ConsumeRewardCommand",
         {{"No reward entry found with Guid:-5", [](TestPlayer& p) { return Collect(p, -5); }},
          {"Reward entry not available to player", [](TestPlayer& p) { return Collect(p, Pull(p, false)); }},
          {"Reward entry already consumed",
           [](TestPlayer& p) {
               // A consumed entry can still be found by its id, so the second try is told that it
               // was consumed and not that there is no such entry.
               const auto command = Collect(p, Pull(p));
               p.Execute(command);
               return command;
           }},
          {"", [](TestPlayer& p) { return Collect(p, Pull(p)); }}}},
        {"RefreshShopCommand",
         {{"",
           [](TestPlayer& p) {
               p.Content.Edit<ShopConfigV2>();
               return New<RefreshShopCommand>(p.Root()->ShopModelDynamic);
           }}}},
        {"PreviewShopDebugCommand",
         {{"",
           [](TestPlayer& p) {
               // Brings a config of its own, so the preview needs no edit of the player's content.
               return New<PreviewShopDebugCommand>(p.Root()->ShopModelDynamic, p.Time, New<ShopConfigV2>());
           }}}},
        {"ClearConsumedRewardsCommand",
         {{"", [](TestPlayer& p) { return New<ClearConsumedRewardsCommand>(p.Root()->Cashier); }}}},
        {"CheckSubscriptionsCommand",
         {{"",
           [](TestPlayer& p) {
               return New<CheckSubscriptionsCommand>(p.Root()->Cashier, p.Root()->SoftSubscriptionsModelDynamic);
           }}}},
    };
}

}  // namespace Velmora::Model
