/*
 * Checks how the cashier turns gacha box rows into reward items, and what the command that buys a
 * draw charges for it. A test adds rows to the content, pulls, and compares the items as text or
 * as a set of ids. The result depends on the rows, the test's clock and the random states that the
 * cashier saves, so the tests of the sequence itself clear those states first.
 */
#include "core/text/Strings.h"
#include "model/character/CharacterModel.h"
#include "model/economy/GachaModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;
using Testing::FailureOf;
using testing::StartsWith;

class Boxes : public Testing::RulesTest {
protected:
    /// The items as "id*rarity" for a character and "id:amount" for the rest.
    std::string Pull(const GachaPull& pull) {
        const auto text = [](const Shared<RewardItem>& item) {
            if (item->CharacterItem) return Format("{0}*{1}", item->RewardId, item->CharacterItem->Progression->Rarity);
            return Format("{0}:{1}", item->RewardId, item->RewardAmount);
        };
        return Strings::Join(Cashier().PullGachabox(Context(), pull)->Items().Select(text), " ");
    }

    /// Every id that a box gives in the long run.
    std::set<std::string> Outcomes(const std::string& box) {
        // A set drops the repeats of sixty draws and sorts the ids, so the expected lists below
        // are in ascending order.
        std::set<std::string> ids;
        for (const auto& item : Cashier().PullGachabox(Context(), {.BoxId = box, .AmountOfPulls = 60})->Items())
            ids.insert(item->RewardId);
        return ids;
    }
};

// The expected items and states were worked out apart from this code.
TEST_F(Boxes, PullsFollowTheServicesSequenceOfDraws) {
    // A row of weight 0 comes with the pull and uses up no draw; the others compete by weight.
    // Drawing the None row gives nothing, so five draws can end in three characters. MaxPulls
    // limits a row within one pull: Inner allows 2 + 1, so nine draws give three items.
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType   ItemId    ItemRarity  Weight  MaxPulls  AmountMin  AmountMax
        m1  Mixed  Currency   Cash      1           0       0         10         20
        m2  Mixed  Character  -         1,2,2       50      0         0          0
        m3  Mixed  Currency   Diamonds  1           0       0         2          0
        m4  Mixed  None       -         1           20      0         0          0
        m5  Mixed  GachaBox   Inner     1           30      1         0          0
        i1  Inner  Intel      Clue      1           3       2         1          9
        i2  Inner  PlayerXp   Xp        1           1       1         7          0)");
    const struct {
        GachaPull Pull;
        const char* Items;
    } pulls[] = {
        {{.BoxId = "Mixed", .AmountOfPulls = 5}, "Diamonds:2 Cash:14 0001_Ada*1 0002_Ben*1 0003_Cleo*2"},
        {{.BoxId = "Mixed", .AmountOfPulls = 5},
         "Diamonds:2 Cash:17 0001_Ada*2 Clue:2 Clue:4 Xp:7 0003_Cleo*2 0003_Cleo*2"},
        {{.BoxId = "Mixed", .AmountOfPulls = 3, .RarityOverride = 3}, "Diamonds:2 Cash:12 Clue:8 Clue:3"},
        {{.BoxId = "Mixed", .AmountOfPulls = 4, .RandomState = 777},
         "Diamonds:2 Cash:15 Xp:7 Clue:1 Clue:9 0002_Ben*1 0001_Ada*2"},
        {{.BoxId = "Inner", .AmountOfPulls = 9}, "Clue:5 Xp:7 Clue:2"},
        {{.BoxId = "Mixed"}, "Diamonds:2 Cash:12"},
    };
    // The number of saved states goes into the start of a new sequence, so any left over would
    // change the items.
    Cashier().RandomStates.Clear();
    for (const auto& [pull, items] : pulls) {
        EXPECT_EQ(Pull(pull), items);
        SaveAndReload();
    }
    // A key joins box id, draws and rarity override: Mixed50 is Mixed with 5 draws and override 0.
    // The first two pulls share it, and the second goes on where the first stopped. The pull that
    // brings its own state, 777, saves none, hence no Mixed40.
    EXPECT_THAT(Cashier().RandomStates.Keys(), ElementsAre("Mixed50", "Mixed33", "Inner90", "Mixed10"));
    EXPECT_THAT(Cashier().RandomStates.Values(), ElementsAre(1001658619, 1363116861, 1459877210, 1712317950));
}

// A new sequence starts from the low 32 bits of the time plus the number of saved states, a sum that wraps.
TEST_F(Boxes, ANewSequenceStartsFromTheTimeAndTheSavedStatesWrappingAround) {
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType  ItemId  ItemRarity  Weight  AmountMin  AmountMax
        a   Odd    Intel     Clue    1           3       1          99
        b   Odd    PlayerXp  Xp      1           1       1          99)");
    Cashier().RandomStates.Clear();
    // This one state adds 1 to the low bits set below, 0x7FFFFFFF, and the sum wraps to the lowest
    // int32, which the second pull passes in outright.
    Cashier().RandomStates.Set("Saved", 1);
    Time = (Time & ~int64_t{0xFFFFFFFF}) | 0x7FFFFFFF;
    const std::string fresh = Pull({.BoxId = "Odd", .AmountOfPulls = 3});
    EXPECT_EQ(fresh, Pull({.BoxId = "Odd", .AmountOfPulls = 3, .RandomState = std::numeric_limits<int32_t>::min()}));
}

// An empty entry, as in 1,,3, is allowed. An item's own id works as a tag, which keeps Ada out of
// Aligned. Where alignment 1 is both included and excluded, the exclusion wins and the inclusion
// no longer narrows the choice.
TEST_F(Boxes, FiltersNarrowTheRandomItem) {
    AddRows<GachaBoxList>(R"(
        Id BoxId    ItemType          ItemRarity Weight ItemTagInclude ItemTagExclude AlignmentInclude AlignmentExclude
        f1 Anyone   Character         1          1      -              -              -                -
        f2 Aligned  Character         1          1      -              0001_Ada       1,,3             -
        f3 Excluded Character         1          1      -              -              1                1
        f4 Rare     XpItem            2          1      -              -              -                -
        f5 Tagged   Memory            1          1      Alarm          -              9                -
        f6 Wires    EvolutionMaterial 1          1      -              -              2                -)");

    EXPECT_THAT(Outcomes("Anyone"), ElementsAre("0001_Ada", "0002_Ben", "0003_Cleo", "0004_Dov"));
    EXPECT_THAT(Outcomes("Aligned"), ElementsAre("0003_Cleo", "0004_Dov"));
    EXPECT_THAT(Outcomes("Excluded"), ElementsAre("0002_Ben", "0003_Cleo"));
    EXPECT_THAT(Outcomes("Rare"), ElementsAre("Manual"));
    EXPECT_THAT(Outcomes("Tagged"), ElementsAre("Sirens"));
    EXPECT_THAT(Outcomes("Wires"), ElementsAre("Wire"));

    // With Ben as the player's character, Ada drops out of the random draws while Ben stays in.
    Run<SelectPlayerCharacterCommand>(Root(), "0002_Ben");
    EXPECT_THAT(Outcomes("Anyone"), ElementsAre("0002_Ben", "0003_Cleo", "0004_Dov"));
}

TEST_F(Boxes, ASpecificItemIsGivenWhateverTheFilters) {
    AddRows<GachaBoxList>(R"(
        Id  BoxId  ItemType   ItemId     SpecificItem  ItemRarity
        s1  Thug   Character  0005_Thug  true          4)");
    EXPECT_EQ(Pull({"Thug"}), "0005_Thug*4");
}

TEST_F(Boxes, ABrokenBoxIsNamedAndSpoilsNoLaterPull) {
    AddRows<GachaBoxList>(R"(
        Id        BoxId     ItemType  ItemId    ItemRarity  Weight
        circle    Circle    GachaBox  Circle    1           0
        spiral    Spiral    GachaBox  Spiral    1           0
        crumb     Spiral    Intel     -         1           0
        plain     Plain     Intel     -         -           0
        none      TooRare   Memory    -         5           0
        negative  Negative  Intel     -         1           -1)");
    // Counted before the failing pulls, so that an entry recorded by a pull that then threw would
    // show.
    const int entries = Cashier().RewardEntries.Count();
    const std::pair<const char*, const char*> cases[] = {
        {"Missing", "Gachabox not found, id: Missing"},
        {"Circle", "GachaBox depth limit exceeded, did you make circular reference? boxId: circle"},
        {"Spiral", "GachaBox depth limit exceeded"},
        {"Plain", "Rarity override < 1, but no rarities set for GachaBox: plain"},
        {"TooRare", "No Memory of rarity 5 matches GachaBox: none"},
        {"Negative", "Gachabox has no weight left to draw by, id: Negative"},
    };
    for (const auto& [box, message] : cases) EXPECT_THAT(FailureOf([&] { Pull({box}); }), StartsWith(message));
    EXPECT_EQ(Cashier().RewardEntries.Count(), entries);
    // Comes after two boxes that ran into the depth limit, so a nesting depth carried over from
    // them would show here.
    EXPECT_EQ(Pull({"Cash"}), "Cash:100");
}

// Weights become shares of their sum: 30 of 30 + 10 is 0.75, while weight 0 is certain. The
// certain row takes one of the places asked for, so with 1 the weighted rows are left out. Lone,
// asked for 0, has nothing to give and throws.
TEST_F(Boxes, ChancesAreShownForTheRowsThatCanCome) {
    using Chances = OrderedMap<std::string, float>;
    AddRows<GachaBoxList>(R"(
        Id      BoxId  Weight
        often   Odds   30
        always  Odds   0
        rarely  Odds   10
        only    Lone   5)");
    EXPECT_EQ(CashierModel::GetChancesForGachaPull("Odds", Content, 2),
              (Chances{{"always", 1}, {"often", 0.75}, {"rarely", 0.25}}));
    EXPECT_EQ(CashierModel::GetChancesForGachaPull("Odds", Content, 1), (Chances{{"always", 1}}));
    EXPECT_EQ(FailureOf([&] { CashierModel::GetChancesForGachaPull("Lone", Content, 0); }),
              "Gacah did not give anything");
}

class Gachas : public Testing::RulesTest {
protected:
    Shared<BuyGachaCommand> Draw(std::string_view id) {
        return New<BuyGachaCommand>(Root()->Cashier, Root()->Gacha, Content.Table<GachaList>().Get(id));
    }
};

// Recruit costs 30 and is free again after an hour. The refusal comes just under an hour after the
// paid draw but almost 70 minutes after the first, so a cooldown counted from the first would be
// over. The 20 Diamonds left cannot cover the price, which makes the running cooldown visible.
TEST_F(Gachas, ADrawIsFreeAfterTheCooldownWhichEveryDrawRestarts) {
    Execute(Draw("Recruit"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 50);
    EXPECT_EQ(Cashier().GetUnconsumedRewardEntries().back()->RewardSource, RewardSource::Gacha);

    Time += 10 * Minute;
    Execute(Draw("Recruit"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 20);

    Time += Hour - 1;
    EXPECT_EQ(RefusalOf(Draw("Recruit")), "Not egough currency");
    Time += 1;
    Execute(Draw("Recruit"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 20);
}

// The second draw is turned down for the cooldown and not for the balance, as there is no price to
// fall back on.
TEST_F(Gachas, OneWithoutAPriceCanOnlyBeWaitedFor) {
    Execute(Draw("Gift"));
    EXPECT_EQ(RefusalOf(Draw("Gift")), "Cooldown not ready");
}

TEST_F(Gachas, OneWhoseBoxIsMissingCostsNothing) {
    AddRows<GachaList>("Id BoxId CurrencyType CurrencyAmount\nHollow Unreleased Diamonds 7");
    EXPECT_EQ(ContentFailureOf(Draw("Hollow")), "Gachabox not found, id: Unreleased");
}

// The rows are added once the player exists. Timed has a RefreshTime, so its first draw is free;
// Paid has 0 and charges at once: 50 - 1 = 49.
TEST_F(Gachas, OneThatIsNewerThanThePlayerStartsWithAFreeDrawIfItHasAny) {
    AddRows<GachaList>(R"(
        Id     BoxId  CurrencyType  CurrencyAmount  RefreshTime
        Timed  Cash   Diamonds      7               60
        Paid   Cash   Diamonds      1               0)");
    Execute(Draw("Timed"));
    Execute(Draw("Paid"));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 49);
}

}  // namespace
}  // namespace Velmora::Model
