/*
 * Checks the cashier's balances when currency is paid, added or filled up, and Gas, which
 * recharges with time. The amount of Gas follows from the booked value and the time passed in, so
 * the tests move the clock to see periods come in. The fixture records the announced changes.
 */
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using enum CurrencyType;
using testing::ElementsAre;
using Testing::FailureOf;
using testing::Pair;

/// Gas recharges every five minutes up to 20.
class Wallet : public Testing::RulesTest {
protected:
    Wallet() {
        Cashier().OnCurrencyChange.Add(
            [this](int32_t amount, CurrencyType type) { changes.emplace_back(amount, type); });
    }
    // Pays without asking CanAfford first. The change is announced as a negative amount.
    void Spend(CurrencyType type, int32_t amount) { Cashier().Pay(type, amount, CurrencyTarget::None, Time); }

    List<std::pair<int32_t, CurrencyType>> changes;
};

// After 74 minutes, 14 whole periods make 5 + 14 = 19 and 4 minutes of the next have passed, so 1
// is left. A clock six minutes back takes one period off, 5 - 1 = 4, and lengthens the wait to 6
// minutes.
TEST_F(Wallet, GasComesBackInWholePeriodsUpToItsCap) {
    // The time spent full counts for nothing.
    Time += 7 * Minute;
    Spend(Gas, 15);
    const struct {
        int64_t After;
        int32_t Amount;
        int64_t Wait;
    } cases[] = {
        {0, 5, 5 * Minute},        {5 * Minute - 1, 5, 1}, {5 * Minute, 6, 5 * Minute},
        {74 * Minute, 19, Minute}, {Day, 20, 0},           {-6 * Minute, 4, 6 * Minute},
    };
    for (const auto& [after, amount, wait] : cases) {
        EXPECT_EQ(Cashier().GetCurrencyAmount(Gas, Time + after), amount) << after;
        EXPECT_EQ(Cashier().GetTimeToNextRecharge(Gas, Time + after), wait) << after;
    }
}

// Seven minutes bring one period, 5 + 1 + 3 = 9, and 2 minutes are kept. Four more complete the
// next: 9 + 1 - 2 = 8. The fill finds 9 and adds 11. Recharged Gas is not announced.
TEST_F(Wallet, AChangeBooksWhatHasAccumulatedAndKeepsThePeriodBegun) {
    Spend(Gas, 15);
    Time += 7 * Minute;
    Cashier().AddCurrency(Gas, 3, CurrencySource::Gacha, Time);
    EXPECT_EQ(Cashier().GetCurrencyModel(Gas)->Value, 9);
    Time += 4 * Minute;
    Spend(Gas, 2);
    EXPECT_EQ(Cashier().GetCurrencyModel(Gas)->Value, 8);
    EXPECT_EQ(Cashier().GetTimeToNextRecharge(Gas, Time), 4 * Minute);

    Time += 4 * Minute;
    Cashier().FillCurrency(Gas, CurrencySource::LevelUp, Time);
    EXPECT_EQ(Balance(Gas), 20);
    EXPECT_THAT(changes, ElementsAre(Pair(-15, Gas), Pair(3, Gas), Pair(-2, Gas), Pair(11, Gas)));
}

// LastAdded holds the 2 that fitted, not the 50 offered. Once a purchase has made 70, neither
// time, a gacha nor a fill raises or lowers it.
TEST_F(Wallet, OnlyAShopPurchasePassesTheCap) {
    Spend(Gas, 2);
    Cashier().AddCurrency(Gas, 50, CurrencySource::Gacha, Time);
    EXPECT_EQ(Balance(Gas), 20);
    EXPECT_EQ(Cashier().GetCurrencyModel(Gas)->LastAdded, 2);

    Cashier().AddCurrency(Gas, 50, CurrencySource::ShopPurchase, Time);
    Time += Day;
    Cashier().AddCurrency(Gas, 1, CurrencySource::Gacha, Time);
    Cashier().FillCurrency(Gas, CurrencySource::LevelUp, Time);
    EXPECT_EQ(Balance(Gas), 70);
}

// Sums stop at the largest int32. Paying -5 changes nothing, and paying 51 out of 50 ends at 0.
// Cash does not recharge, so its time may be 0.
TEST_F(Wallet, AmountsNeverWrapOrGoBelowZero) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    for (const auto source : {CurrencySource::Gacha, CurrencySource::ShopPurchase}) {
        Cashier().AddCurrency(Cash, 1'000'000, source, 0);
        Cashier().AddCurrency(Cash, most, source, 0);
        EXPECT_EQ(Balance(Cash), most);
    }
    Spend(Diamonds, -5);
    EXPECT_EQ(Balance(Diamonds), 50);
    Spend(Diamonds, 51);
    EXPECT_EQ(Balance(Diamonds), 0);
}

// An unknown currency is refused even for an amount of 0.
TEST_F(Wallet, OnlyNoneIsAlwaysAffordable) {
    EXPECT_TRUE(Cashier().CanAfford(None, 1000, 0));
    EXPECT_TRUE(Cashier().CanAfford(Diamonds, 50, 0));
    EXPECT_FALSE(Cashier().CanAfford(Diamonds, 51, 0));
    EXPECT_FALSE(Cashier().CanAfford(static_cast<CurrencyType>(99), 0, 0));
    Spend(None, 1000);
    EXPECT_THAT(changes, ElementsAre());
}

// A time of 0 counts as none given, and the calls throw before they announce a change.
TEST_F(Wallet, RechargeableCurrenciesNeedTheTime) {
    CashierModel& cashier = Cashier();
    EXPECT_EQ(FailureOf([&] { cashier.CanAfford(Gas, 1, 0); }), "Time is needed for querying rechargable currencies");
    EXPECT_EQ(FailureOf([&] { cashier.Pay(Gas, 1, {}, 0); }), "Time is needed for paying with rechargable currencies");
    EXPECT_EQ(FailureOf([&] { cashier.AddCurrency(Gas, 1, {}, 0); }),
              "Time is needed for adding rechargable currencies");
    EXPECT_EQ(FailureOf([&] { cashier.FillCurrency(Gas, {}, 0); }),
              "Time is needed for filling rechargable currencies");
    EXPECT_EQ(FailureOf([&] { cashier.DebugSet(Gas, 0); }), "Time needed when using recharging currency");
    EXPECT_EQ(FailureOf([&] { cashier.GetTimeToNextRecharge(Cash, Time); }),
              "Only rechargable currencies have recharge time");
    EXPECT_THAT(changes, ElementsAre());
}

}  // namespace
}  // namespace Velmora::Model
