/*
 * Adds experience to a test player and checks the levels, payouts and features that follow from
 * the PlayerXPList table. The AddXp helper hands the player the fixture's context and cashier, so
 * rewards land in the wallet that Balance reads. Tests edit table rows first and then add
 * experience, because the rules look the rows up while levelling. The feature tests need no
 * player: they ask the content tables directly, with a level as argument.
 */
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using namespace PlayerLevelFeatures;
using enum LevelupFeature;
using testing::ElementsAre;
using Testing::FailureOf;
using testing::Pair;

class Levels : public Testing::RulesTest {
protected:
    int32_t AddXp(int32_t amount) { return Player().AddXp(amount, Context(), Cashier()); }
};

TEST_F(Levels, EveryLevelGainedGivesItsRewardsAndFillsTheGas) {
    Row<PlayerXPList>("PlayerLevel_03").CapTypeIncreased = CurrencyType::Gas;
    Row<PlayerXPList>("PlayerLevel_03").CapValueIncrease = 5;
    Cashier().Pay(CurrencyType::Gas, 12, {}, Time);
    List<std::pair<int32_t, int32_t>> changes;
    Player().OnXPChanged.Add([&](int32_t xp, int32_t levels) { changes.emplace_back(xp, levels); });

    EXPECT_EQ(AddXp(99), 0);
    // 99 + 208 = 307 experience: level 1 costs 100 and level 2 costs 200, which leaves 7 on level
    // 3. The return value counts levels gained, not the level reached.
    EXPECT_EQ(AddXp(208), 2);
    EXPECT_THAT(changes, ElementsAre(Pair(99, 0), Pair(208, 2)));
    EXPECT_EQ(Player().Level, 3);
    EXPECT_EQ(Player().CurrentLevelXP, 7);
    EXPECT_EQ(Player().PendingLevels, 2);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 55);
    // The payment left 8 of 20. Level 3 raises the cap by 5 and fills the gas to the new cap of
    // 25.
    EXPECT_EQ(Balance(CurrencyType::Gas), 25);
    EXPECT_EQ(Cashier().GetRewardEntryById(Player().PendingLevelupGachaBoxId)->RewardSource, RewardSource::LevelUp);

    Run<ResetPendingLevelsCommand>(Root()->Player);
    EXPECT_EQ(Player().PendingLevels, 0);
    EXPECT_EQ(Player().PendingLevelupGachaBoxId, 0);
}

TEST_F(Levels, TheLastLevelIsTheEnd) {
    EXPECT_EQ(AddXp(1'000'000), 4);
    EXPECT_EQ(AddXp(1'000'000), 0);
    EXPECT_EQ(Player().Level, 5);
}

TEST_F(Levels, ATableThatStopsShortIsNamed) {
    Content.Edit<PlayerXPList>().resize(1);
    // 100 is just enough to leave level 1, so the missing second row is needed; the player stays
    // on level 1.
    EXPECT_EQ(FailureOf([&] { AddXp(100); }), "BinaryKep/PlayerXPList has no row with id 'PlayerLevel_02'");
    EXPECT_EQ(Player().Level, 1);
}

TEST_F(Levels, ALevelWhoseRewardFailsHasStillUsedUpItsExperience) {
    Row<PlayerXPList>("PlayerLevel_02").GachaBoxId = "Unreleased";
    EXPECT_EQ(FailureOf([&] { AddXp(107); }), "Gachabox not found, id: Unreleased");
    EXPECT_EQ(Player().Level, 2);
    EXPECT_EQ(Player().CurrentLevelXP, 7);
}

TEST_F(Levels, FeaturesOpenAtTheirLevelOrAreAlwaysOpen) {
    EXPECT_EQ(FailureOf([&] { RequireFeature(Content, Guilds, 2); }), "Feature Guilds not unlocked");
    EXPECT_TRUE(IsFeatureAvailable(Content, Guilds, 3));
    EXPECT_TRUE(IsFeatureAvailable(Content, PvP, 1));
    // PvP is available at level 1 yet not unlocked at 5: the two questions differ for a feature
    // that no level opens.
    EXPECT_FALSE(HasUnlockedFeature(Content, PvP, 5));

    const List<int32_t> levels{1, 2, 3, 4, 5};
    EXPECT_THAT(levels.Select([&](int32_t level) { return GetUnlockedDailyDungeonDifficulty(Content, level); }),
                ElementsAre(0, 1, 1, 1, 2));
    EXPECT_THAT(
        levels.Select([&](int32_t level) { return GetNextLevelupFeature(Content, level).value_or(Unlock{}).Level; }),
        ElementsAre(2, 3, 5, 5, 0));
}

TEST_F(Levels, AskingForAFeatureSortsTheLoadedTableAsTheServiceDoes) {
    SetRows<PlayerXPList>(R"(
        Id  Level  XPRequired
        a   1      -1
        b   2      200
        c   3      -1
        d   4      100)");
    EXPECT_EQ(GetXpRequiredForLevelup(Content, 9), 100);
    // Called for its side effect, hence the unused result: the shared table itself is reordered,
    // from levels 1, 2, 3, 4 to 4, 2, 3, 1.
    HasUnlockedFeature(Content, Guilds, 1);
    EXPECT_THAT(Content.Table<PlayerXPList>().Select([](const auto& row) { return row->Level; }),
                ElementsAre(4, 2, 3, 1));
}

}  // namespace
}  // namespace Velmora::Model
