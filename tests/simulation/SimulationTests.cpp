/*
 * Plays seeded games to the end and judges the shipped tables by what became of the players.
 * Sensible players must reach the goals in time, win the last battles as cases open, and lose
 * where they are far too weak. Wild players have no expectations of their own to meet: OfflineGame
 * throws when a command leaves errors or the two sides differ, and that fails the test. The last
 * test plays nothing and looks for the picture files that the tables name.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "SimulatedPlayer.h"
#include "core/text/Strings.h"
#include "engine/platform/Folders.h"
#include "model/content/MapTables.h"
#include "model/content/MemoryTables.h"
#include "model/content/SkillTables.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

using Temper = SimulatedPlayer::Temper;

/// VELMORA_SEEDS=7..206 plays those instead.
List<int> Seeds(List<int> usual) {
    // The variable applies to all three suites. Splitting "7..206" at the dots leaves an empty
    // part in the middle, which is why only the first and last are read; both ends are included,
    // making 200 seeds. A single number gives just that seed.
    const char* range = std::getenv("VELMORA_SEEDS");
    if (!range) return usual;
    const List<std::string> ends = Strings::Split(range, '.');
    List<int> seeds;
    for (int seed = Strings::ParseInt(ends.front()); seed <= Strings::ParseInt(ends.back()); ++seed) seeds.Add(seed);
    return seeds;
}

std::string ReportOf(const SimulatedPlayer& player) {
    std::string report = "minutes to:";
    // Whole minutes, rounded down: 119,000 milliseconds are reported as 1.
    for (const auto& [what, time] : player.Milestones) report += Format(" [{0}] {1}", what, time / c_minute);
    SimulatedPlayer::Tally total;
    for (const auto& [kind, tally] : player.Battles) {
        // Divides by the battles fought, so a kind may have an entry only once it has been fought.
        // With 17 moves in 5 battles it reports 3.
        report += Format("\n{0}: won {1} of {2}, {3} moves each; the side with more power won {4} of {5}", kind,
                         tally.Won, tally.Fought, tally.Moves / tally.Fought, tally.WonByStronger, tally.Unequal);
        total.Unequal += tally.Unequal;
        total.WonByStronger += tally.WonByStronger;
    }
    return report + Format("\nthe side with more power won {0} of {1}\n", total.WonByStronger, total.Unequal);
}

using SensiblePlayer = ::testing::TestWithParam<int>;
// Two tests use this suite, so each seed plays two separate games.
INSTANTIATE_TEST_SUITE_P(Seed, SensiblePlayer, ::testing::ValuesIn(Seeds({1, 2})), ::testing::PrintToStringParamName());

TEST_P(SensiblePlayer, ClosesEveryCaseAndReachesEveryFeatureInADay) {
    SimulatedPlayer player(GetParam(), Temper::Sensible);
    const List<std::string> goals{"case 1", "case 2", "case 3", "case 4",     "level 12",
                                  "memory", "guild",  "raid",   "under fire", "evolution"};
    const auto isReached = [&](const std::string& goal) { return player.Milestones.Contains(goal); };
    while (!goals.All(isReached) && player.TimePlayed() < c_day) player.PlayRound();
    // Printed before the checks, so that the report is there when one of them fails.
    std::cout << ReportOf(player);

    // Has to stop the test on failure, because the next line looks up one of these milestones.
    ASSERT_THAT(player.Milestones.Keys(), ::testing::IsSupersetOf(goals));
    EXPECT_LT(player.Milestones.At("level 12"), 2 * c_hour);
    SimulatedPlayer::Tally total;
    for (const auto& [kind, tally] : player.Battles) {
        total.Won += tally.Won;
        total.Fought += tally.Fought;
    }
    // The division is a whole one: of 100 battles, 66 is not enough and 67 is.
    EXPECT_GT(total.Won, total.Fought * 2 / 3);
}

// A case opens when the one before it closes; a player who goes straight on must not find its end out of reach. A last
// battle out of reach is lost by some players only, as their draws give them a stronger or weaker team, so more of them
// play it; each takes about a second.
using StraightOnPlayer = ::testing::TestWithParam<int>;
INSTANTIATE_TEST_SUITE_P(Seed, StraightOnPlayer, ::testing::ValuesIn(Seeds({1, 2, 3, 4, 5, 6, 7, 8})),
                         ::testing::PrintToStringParamName());

TEST_P(StraightOnPlayer, CanWinTheLastBattleOfEachCaseAsItOpens) {
    SimulatedPlayer player(GetParam(), Temper::Sensible);
    // Set before the first round, in which the first case may already be open.
    player.TriesLastBattles = true;
    while (!player.Milestones.Contains("case 4") && player.TimePlayed() < c_day) player.PlayRound();

    const auto& routes = player.Game.Content().Table<StoryMissionsList>();
    // Without this, a player who got stuck early would pass on the few routes that were tried.
    ASSERT_EQ(player.LastBattles.Count(), routes.Count());
    for (const auto& [route, battle] : player.LastBattles) {
        EXPECT_TRUE(battle.IsWon) << route << ", opened at level " << battle.Level << ", power " << battle.Power
                                  << " against " << battle.EnemyPower;
    }
}

TEST_P(SensiblePlayer, LosesFarAboveItsLevel) {
    SimulatedPlayer player(GetParam(), Temper::Sensible);
    while (!player.Milestones.Contains("level 5") && player.TimePlayed() < c_hour) player.PlayRound();

    // Without the lucky draws, which can carry a team a long way.
    List<int64_t> team;
    for (const auto& character : player.Root()->CharacterInventoryDynamic->Inventory) {
        // Takes the first four of low rarity in the order of the inventory, not the strongest
        // four.
        if (character->Progression->Rarity <= 2 && team.Count() < 4) team.Add(character->RefId);
    }
    player.Game.Wait(c_hour);
    // EnterDungeon sends its command with Do, so a battle that is refused throws and cannot pass
    // for a defeat.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(player.EnterDungeon(3, team));
}

using WildPlayer = ::testing::TestWithParam<int>;
INSTANTIATE_TEST_SUITE_P(Seed, WildPlayer, ::testing::ValuesIn(Seeds({1, 2, 3})), ::testing::PrintToStringParamName());

TEST_P(WildPlayer, BreaksNoInvariantInWeeks) {
    SimulatedPlayer player(GetParam(), Temper::Wild);
    // Both limits have to be met, at least 50 rounds and at least 14 days of game time.
    for (int round = 0; round < 50 || player.TimePlayed() < 14 * c_day; ++round) player.PlayRound();

    const auto sum = [](const List<int>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); };
    std::cout << Format("{0} days, level {1}; {2} commands of {3} kinds, {4} refused\n", player.TimePlayed() / c_day,
                        player.Root()->Player->Level, sum(player.Game.Accepted.Values()), player.Game.Accepted.Count(),
                        sum(player.Game.Refused.Values()));
}

TEST(ShippedTablesTests, NameOnlyPicturesThatExist) {
    const OfflineGame game(c_day);
    const auto& content = game.Content();
    // Reports a missing file and goes on, so one run lists them all.
    const auto expect = [](const std::string& file) {
        EXPECT_TRUE(exists(Engine::Folders::ReadOnlyData() / file)) << file;
    };
    for (const auto& row : content.Table<SkillsList>()) expect("icons/skills/" + row->SkillIconID + ".png");
    for (const auto& row : content.Table<MemoriesList>()) expect("icons/memories/" + row->Id + ".png");
    for (const auto& row : content.Table<MemoryTagsList>()) expect("icons/tags/" + row->Id + ".png");
    for (const auto& row : content.Table<MapLocationsList>()) expect("icons/locations/" + row->Id + ".png");
    for (const auto& row : content.Table<SkillEffectsList>()) {
        // Effects with a negative duration need no picture; one with a duration of 0 does.
        if (row->Duration >= 0) expect("icons/statuses/" + row->IconId + ".png");
    }
    // Shop products hold the whole path, while the tables above give only an id that is completed
    // here.
    for (const auto& product : content.Table<ShopConfigV2>().GetAllProducts())
        expect(product->ImageSet->ShopColumnBackgroundImage);
}

}  // namespace
}  // namespace Testing
