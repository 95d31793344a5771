#include "game/collection/gacha/GachaProductItem.h"
#include "game/collection/gacha/GachaRevealPopup.h"
#include "game/collection/gacha/GachaSelectionPopup.h"
#include "game/collection/shop/ShopDetailsPopups.h"
#include "game/collection/shop/ShopPopup.h"
#include "game/collection/shop/ShopPurchasePopup.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Model;

class ShopScreens : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartPastTutorial();
        Open<StreetHUD>();
    }

    static int32_t Owned(CurrencyType type) { return Root().Cashier->GetCurrencyAmount(type, Game().Pipeline->Time()); }

    static int UnclaimedRewards() { return Root().Cashier->GetUnconsumedRewardEntries().Count(); }
};

TEST_F(ShopScreens, SellsAWareFromItsDetails) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    Picture("ShopPopup");
    const int32_t gold = Owned(CurrencyType::Diamonds);

    Ui.Tap("ShopPopup/Tabs/Supplies");
    Ui.Tap("ShopPopup/Pages/Purse");
    WaitForPopup<ShopProductDetailsPopup>();
    Picture("ShopProductDetailsPopup");
    Ui.Tap("ShopProductDetailsPopup/Buy");
    WaitForPopup<RewardPopup>();

    EXPECT_EQ(Owned(CurrencyType::Diamonds), gold - 40);
}

TEST_F(ShopScreens, ABundleIsBoughtOnceAndGivenWhenClaimed) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    const int32_t cash = Owned(CurrencyType::Cash);

    Ui.Tap("ShopPopup/Pages/Starter");
    WaitForPopup<ShopBundlePopup>();
    Picture("ShopBundlePopup");
    Ui.Tap("ShopBundlePopup/Buy");
    WaitForPopup<ShopPurchasePopup>();
    Picture("ShopPurchasePopup");
    EXPECT_EQ(Owned(CurrencyType::Cash), cash);

    Ui.Tap("ShopPurchasePopup/Claim");
    Headless.RunFor(1);
    EXPECT_EQ(Owned(CurrencyType::Cash), cash + 1000);
    EXPECT_EQ(Ui.TextOf("ShopPopup/Cash/Amount"), ToText(cash + 1000));
    EXPECT_FALSE(Ui.CanTap("ShopPopup/Pages/Starter"));
}

TEST_F(ShopScreens, EveryPullIsStagedAndThenGranted) {
    Change([](auto& context) {
        Root().Cashier->AddCurrency(CurrencyType::GachaTokenC, 1, CurrencySource{}, context.Time);
    });
    Ui.Tap("StreetHUD/RecruitButton");
    WaitForPopup<GachaSelectionPopup>();
    Picture("GachaSelectionPopup");
    Ui.Tap("GachaSelectionPopup/Agency/Info");
    WaitForPopup<GachaInfoPopup>();
    Picture("GachaInfoPopup");
    Ui.Tap("GachaInfoPopup/Close");
    const int unclaimed = UnclaimedRewards();

    for (const std::string gacha : {"Agency", "Plates", "Agency"}) {
        Ui.WaitFor("GachaSelectionPopup/" + gacha + "/Pull");
        Ui.Tap("GachaSelectionPopup/" + gacha + "/Pull");
        Ui.WaitFor("GachaRevealPopup/Claim");
        Headless.RunFor(0.5);
        Picture("GachaRevealPopup-" + gacha);
        EXPECT_GT(UnclaimedRewards(), unclaimed);

        Ui.Tap("GachaRevealPopup/Claim");
        Headless.RunFor(0.5);
        EXPECT_EQ(UnclaimedRewards(), unclaimed);
    }

    Ui.Tap("GachaSelectionPopup/Close");
    Ui.WaitFor("StreetHUD/ShopButton");
}

}  // namespace
}  // namespace Velmora
