/*
 * Sells one product through the shop commands and checks prices, limits, periods, rewards and
 * refusals. The fixture's product and page are shared with the content tables, so a test that
 * changes them changes what the next purchase reads, without a refresh. Refresh brings the
 * player's shop items in line with the tables, while a purchase checks the definition, charges the
 * cashier and advances the item. Buy reports the cash spent, which lets a test read the price from
 * the wallet.
 */
#include "model/combat/CombatModel.h"
#include "model/content/GachaTables.h"
#include "model/shop/ShopCommands.h"
#include "model/shop/ShopModel.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;

/// One product, "Crate", on sale for the next day at 10, 20 and 30 cash.
class Shop : public Testing::RulesTest {
protected:
    Shop() {
        crate->ShopProductDefinitionId = "Crate";
        crate->StartTime = Time;
        crate->EndTime = Time + Day;
        for (const int32_t cost : {10, 20, 30}) {
            crate->PurchaseSteps.Add(
                New<PurchaseStepV2>(PurchaseStepV2{.CurrencyType = CurrencyType::Cash, .Cost = cost}));
        }
        // The same page is listed twice on purpose: a product that appears on two pages must still
        // give a single item.
        Content.Edit<ShopConfigV2>().ShopPages = {page, page};
        Refresh();
    }
    void Refresh() { Run<RefreshShopCommand>(Root()->ShopModelDynamic); }
    Shared<BuyShopItemCommand> Purchase(std::string id = "Crate") {
        return New<BuyShopItemCommand>(Root(), Root()->ShopModelDynamic, Root()->Cashier, id);
    }
    int32_t Buy() {
        const int32_t before = Balance(CurrencyType::Cash);
        Execute(Purchase());
        return before - Balance(CurrencyType::Cash);
    }
    void ExpectRefusal(const std::string& reason) {
        EXPECT_EQ(RefusalOf(Purchase()), "Cannot purchase id:Crate reason: " + reason);
    }
    Shared<ShopItemModel> Item() { return Root()->ShopModelDynamic->GetItemById("Crate"); }

    const Shared<ShopProductDefinitionV2> crate = New<ShopProductDefinitionV2>();
    // Must stay below the product, since members are initialised in order of declaration and the
    // page takes the product's pointer.
    const Shared<ShopPageDefinitionV2> page = New<ShopPageDefinitionV2>("Page", std::vector{crate});
};

TEST_F(Shop, WithoutALimitTheLastPriceRepeats) {
    crate->PurchaseLimit = 0;
    for (const int32_t price : {10, 20, 30, 30}) EXPECT_EQ(Buy(), price);
    EXPECT_EQ(Root()->ShopModelDynamic->Items.Count(), 1);

    // No limit does not mean always for sale: without a single price step there is nothing to buy.
    crate->PurchaseSteps.clear();
    ExpectRefusal("NoPurchasesLeft");
}

TEST_F(Shop, ALimitEndsWithItselfOrWithThePrices) {
    Buy();
    // The limit left unset allows one purchase. Raised to 5, it lets the 20 and 30 steps through,
    // and then the prices run out after three purchases in all.
    ExpectRefusal("NoPurchasesLeft");
    crate->PurchaseLimit = 5;
    Buy();
    Buy();
    ExpectRefusal("NoPurchasesLeft");
    EXPECT_FALSE(Item()->GetCurrentStep(Content));
    // The step number is counted from 0 and stays on the last step, 2, though no current step is
    // left.
    EXPECT_EQ(Item()->GetCurrentPurhcaseStepNumber(Content), 2);
}

TEST_F(Shop, PeriodsCountFromTheStartOfTheSale) {
    crate->PurchaseLimit = 0;
    crate->ReoccurenceTimeSeconds = 3600;
    // A purchase at minute 59 blocks the rest of the first hour. At minute 60 the next period
    // opens, one minute after the purchase and not an hour, and the price goes on to 20 instead of
    // starting again at 10.
    Time += 59 * Minute;
    Buy();
    Time += Minute - 1;
    ExpectRefusal("RepurchaseNotYetAvailable");
    Time += 1;
    EXPECT_EQ(Buy(), 20);
}

TEST_F(Shop, AnItemRemembersTheRewardsOfItsLastPurchase) {
    Row<GachaBoxList>("b1").Weight = Row<GachaBoxList>("b3").Weight = 1;
    crate->PurchaseLimit = 0;
    crate->PurchaseSteps = {
        New<PurchaseStepV2>(PurchaseStepV2{.Box1 = "Cash", .Box2 = "", .Box4 = "XpItem", .Pulls4 = 3})};
    Buy();
    Buy();

    const auto summary = [&](int64_t id) {
        const auto entry = Cashier().GetRewardEntryById(id);
        return Format("{0} {1} {2}", entry->Items().Count(), entry->Items()[0]->RewardType,
                      entry->Items()[0]->CurrencySource);
    };
    // Two purchases fill two boxes each, but two entries remain, not four: a purchase replaces the
    // ids of the one before. The three pulls of the fourth box share one entry.
    EXPECT_THAT(Item()->RewardEntryIds.Select(summary),
                ElementsAre("1 Currency ShopPurchase", "3 XpItem ShopPurchase"));
}

TEST_F(Shop, RefusesWhatCannotBePaidOrIsNotThere) {
    EXPECT_EQ(RefusalOf(Purchase("Barrel")), "The shop has no item 'Barrel'");
    crate->PurchaseSteps[0]->Box1 = "Cash";
    crate->PurchaseSteps[0]->Box3 = "Unreleased";
    EXPECT_EQ(ContentFailureOf(Purchase()), "Gachabox not found, id: Unreleased");
    // From here on each new obstacle hides the earlier ones, which pins the order of the checks:
    // combat, then the currency, then the funds (1001 against 1000 cash), and the reward boxes
    // last.
    crate->PurchaseSteps[0]->Cost = 1001;
    ExpectRefusal("NotEnoughFunds");
    crate->PurchaseSteps[0]->CurrencyType = CurrencyType::Gas;
    EXPECT_EQ(RefusalOf(Purchase()), "Time is needed for querying rechargable currencies");
    Root()->Combat = Models().Create<CombatModel>();
    EXPECT_EQ(RefusalOf(Purchase()), "Cannot purchase during combat");
}

TEST_F(Shop, AfterTheSaleEveryRefreshStartsTheItemAnew) {
    // The end time itself still belongs to the sale; one tick later the item is unavailable.
    Time = crate->EndTime;
    Buy();
    Refresh();
    EXPECT_EQ(Item()->TimesBought, 1);

    ++Time;
    ExpectRefusal("NotCurrentlyAvailable");
    const int64_t lastId = Root()->RunningRefId;
    Refresh();
    Refresh();
    EXPECT_EQ(Item()->TimesBought, 0);
    // An expired item is replaced at each refresh, so two refreshes use up two reference ids and
    // the count of purchases starts from 0.
    EXPECT_EQ(Item()->RefId, lastId + 2);
}

TEST_F(Shop, AWithdrawnProductKeepsItsItemUntilItWouldHaveEnded) {
    page->ShopProducts.clear();
    Refresh();
    EXPECT_EQ(RefusalOf(Purchase()), "Cannot purchase id:Crate, not in KEP");

    // The preview refreshes as of a given time and configuration, so the item's end is reached
    // without moving the clock.
    Run<PreviewShopDebugCommand>(Root()->ShopModelDynamic, crate->EndTime, New<ShopConfigV2>());
    EXPECT_FALSE(Item());
}

}  // namespace
}  // namespace Velmora::Model
