/*
 * Plays location challenges through the game's commands and checks their timing, difficulty,
 * rewards and opponents. A test runs Attack, or Fight for a battle carried through to its end,
 * against the next mission of Market's set, and then reads the set again through Set. Moving Time
 * changes nothing by itself: challenges expire and new ones are handed out when Check runs. The
 * last two tests leave the commands out and call GenerateOpponents on a mission of their own, so
 * that they can choose its seed.
 */
#include "MissionTest.h"
#include "model/RandomModel.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;

/// Harbour and Market each begin with a challenge of an easy, a moderate and a hard battle, which pays at 2 and 3.
class SoloClues : public MissionTest {
protected:
    ModelRef<SoloClueModel> Solo() { return Root()->SoloClueModelDynamic; }
    Shared<SoloClueMissionSet> Set(std::string_view location = "Market") {
        return Solo()->GetMissionSetByLocationId(location, Time);
    }
    // Leaves out sets without missions, since a location can have a set and no challenge, as
    // Heights has while both places are taken.
    List<std::string> Challenged() {
        return Solo()
            ->MissionSets.Where([](const auto& set) { return set->MissionCount > 0; })
            .Select([](const auto& set) -> std::string { return set->MapLocationId; });
    }

    void Attack() {
        Run<BeginCombatCommand>(Root(), team, Set()->NextMission, Roster(), Solo(), Root()->Cashier, "Street");
    }
    // Gas is filled before each attack, so earlier fights leave no trace in the balance, which
    // ends at 20 less the cost of this mission.
    void Fight(bool win) {
        Cashier().FillCurrency(CurrencyType::Gas, CurrencySource::Debug, Time);
        Attack();
        win ? Win() : Lose();
        Leave();
    }
    void Check() {
        Run<CheckSoloCluesCommand>(Root(), Solo(), Root()->Cashier, Root()->Player, Root()->CaseContainerDynamic, "");
    }
    // Builds the command without running it, so that a test can either execute it or ask for its
    // refusal. It binds Market's set as it is at the time of the call.
    template <class Command>
    Shared<ModelCommand> Settle() {
        return New<Command>(Set(), Solo(), Root()->Cashier);
    }
};

TEST_F(SoloClues, BeginOnTheTimeGridWithTheDrawsInOrder) {
    EXPECT_THAT(Challenged(), ElementsAre("Harbour", "Market"));
    // A whole multiple of 3,600,000 ms, so the challenges end on a full hour.
    EXPECT_EQ(Set()->ExpirationTime, 1'700'002'800'000);
    // The exact seeds hold only while the draws keep their number and order, so a draw that is
    // added or moved shows up here.
    EXPECT_EQ(Set("Harbour")->NextMission->RandomSeed, 104'042'562);
    EXPECT_EQ(Set("Market")->NextMission->RandomSeed, 57'967'473);
    EXPECT_EQ(Set("Market")->RefId - Set("Harbour")->RefId, 6) << "a set, a mission and one measured opponent";
    Check();
    // The queue also names Heights and Vault, which have no challenge yet.
    EXPECT_THAT(*Solo()->LocationQueue, ElementsAre("Harbour", "Heights", "Vault", "Market"));
}

TEST_F(SoloClues, GetHarderAndPayEachMilestoneOnce) {
    // Each row is one more win. The first raises the difficulty to 2 and pays nothing, the second
    // raises it to 3 and pays the milestone at two wins, and the third leaves it at 3 and pays the
    // milestone at three.
    for (const auto& [difficulty, milestones] : {std::pair{2, 0}, {3, 1}, {3, 2}}) {
        EXPECT_TRUE(Solo()->HasActiveIncompleteMissionInLocation("Market", Time));
        // Held before the fight, which moves the set on to its next mission.
        const auto mission = Set()->NextMission;
        Fight(true);
        EXPECT_TRUE(IsGiven(mission->RewardEntryId));
        EXPECT_EQ(Balance(CurrencyType::Gas), 20 - mission->Cost);
        EXPECT_EQ(Set()->NextMission->Difficulty, difficulty);
        EXPECT_EQ(Set()->GetNumberRewardAvailable(Cashier()), milestones);
        Reload();
    }
    EXPECT_FALSE(Solo()->HasActiveIncompleteMissionInLocation("Market", Time));
    Consume(Set()->Ms1RewardEntryId);
    // Entry 0 is Harbour's first milestone, not Market's third.
    Cashier().GiveRewardEntryToPlayer(0, Context());
    EXPECT_EQ(Set()->GetNumberRewardAvailable(Cashier()), 1);

    // Giving up the broken streak starts again at difficulty 1. Two wins then reach the first
    // milestone a second time, but it has already been paid and consumed, so the one reward still
    // counted is the earlier one for three wins.
    Fight(false);
    Execute(Settle<CancelLocationChallengeStreakCommand>());
    EXPECT_EQ(Set()->NextMission->Difficulty, 1);
    Fight(true);
    Fight(true);
    EXPECT_EQ(Set()->WinStreak, 2);
    EXPECT_EQ(Set()->GetNumberRewardAvailable(Cashier()), 1);
}

TEST_F(SoloClues, ContinueABrokenStreakAtAPriceAgainstStrongerOpponents) {
    Row<ConfigList>().ContinueStreakOpponentDifficultyFactor = 1.25f;
    Fight(true);
    // Each continue multiplies the factor by 1.25, so the second round expects 1.25 * 1.25 =
    // 1.5625.
    for (const double factor : {1.25, 1.5625}) {
        Fight(false);
        Reload();
        EXPECT_TRUE(Set()->LastMissionFailed && !Set()->LastMissionResultSolved);
        Execute(Settle<ContinueLocationChallengeStreakCommand>());
        // The failure is settled by now, so this repeat and the cancel after it change nothing:
        // the factor has grown once, and the difficulty stays at 2 instead of falling to 1.
        Execute(Settle<ContinueLocationChallengeStreakCommand>());
        Execute(Settle<CancelLocationChallengeStreakCommand>());
        EXPECT_EQ(Set()->OpponentDifficultyFactor, factor);
        EXPECT_EQ(Set()->NextMission->Difficulty, 2);
    }
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 40);
    // The streak goes on from the one win before the failures, while the factor returns to 1.
    Fight(true);
    EXPECT_TRUE(Set()->WinStreak == 2 && Set()->OpponentDifficultyFactor == 1);

    Fight(false);
    Cashier().DebugSet(CurrencyType::Diamonds, Time, 4);
    EXPECT_EQ(RefusalOf(Settle<ContinueLocationChallengeStreakCommand>()), "Not enough currency");
}

TEST_F(SoloClues, ExpireWithTheirRewardsExceptDuringTheirBattle) {
    // These pointers keep the old sets in reach after Check has dropped them from the model.
    const auto harbour = Set("Harbour");
    const auto market = Set("Market");
    // The battle begins before the time runs out and is still open at Check, which therefore keeps
    // Market's set and replaces Harbour's.
    Attack();
    Time = market->ExpirationTime;
    Check();
    EXPECT_TRUE(Solo()->MissionSets.Contains(market) && !Solo()->MissionSets.Contains(harbour));
    EXPECT_EQ(Set("Harbour")->ExpirationTime, Time + Hour);
    EXPECT_FALSE(Cashier().GetRewardEntryById(harbour->Ms2RewardEntryId));
    EXPECT_FALSE(Cashier().GetRewardEntryById(harbour->NextMission->RewardEntryId));

    Win();
    Leave();
    Check();
    // With the battle over the expired set goes too. Its win does not carry over to the new set,
    // and its mission can no longer be paid.
    EXPECT_EQ(Set()->WinStreak, 0);
    EXPECT_EQ(Testing::FailureOf([&] { Solo()->PayForMission(market->NextMission->RefId, Context(), Cashier()); }),
              "Trying to pay for non-existing mission");
}

TEST_F(SoloClues, HandOutNoMoreChallengesThanPlacesOrOpenLocations) {
    const auto cases = Root()->CaseContainerDynamic;
    Run<CheckAvailableCasesCommand>(cases);
    Run<SelectCaseCommand>(1, cases, Root()->Cashier);
    cases->GetCurrentCase()->Difficulty = 1;
    Check();
    EXPECT_EQ(Set("Heights")->MissionCount, 0) << "both places are taken";

    // An hour later both challenges have run out, and Heights gets one of the two places.
    Time += Hour;
    Check();
    EXPECT_THAT(Challenged(), ElementsAre("Heights", "Harbour"));
    // Nine places are allowed now, yet only three challenges appear, because Vault still gets
    // none.
    Row<ConfigList>().MaxSimultaneousLocationPatrols = 9;
    Time += Hour;
    Check();
    EXPECT_THAT(Challenged(), ElementsAre("Heights", "Harbour", "Market"));
}

TEST_F(SoloClues, AreRebuiltOnRequestOnlyWhenAMilestoneIsLost) {
    MirrorCommands = false;
    const auto harbour = Set("Harbour");
    // Nothing is missing yet, so the refresh must keep the very same set, hence the comparison of
    // pointers.
    Run<ForceRefreshLocationMissionCommand>(Solo(), Root()->Cashier, Root()->Player, "Streak");
    EXPECT_TRUE(Set("Harbour") == harbour);
    Cashier().ForceRemoveReward(harbour->Ms2RewardEntryId);
    Run<ForceRefreshLocationMissionCommand>(Solo(), Root()->Cashier, Root()->Player, "Streak");
    EXPECT_THAT(Challenged(), ElementsAre("Market"));
    // Both sets are still there, but Harbour's has no missions now.
    EXPECT_EQ(Solo()->MissionSets.Count(), 2);
}

// Seed 77 draws 73 %, so the target is 419 times the factor. Dov rates 28 + 197.5 g, and Cleo 29 + 195 g, where g is
// the rarity plus a quarter for each level above the first.
TEST_F(SoloClues, LevelTheirOpponentsUpToTheTargetPower) {
    Row<MapLocationsList>("Market").AlignmentEmphasisCombat = 3;
    // With this range the 73 % gives 200 + 0.73 * 300 = 419.
    Set()->PowerRange = {200, 500};
    SoloClueMission mission;
    mission.Id = "Hard";
    mission.Difficulty = 3;
    mission.RandomSeed = 77;
    // A factor of 0.25 aims at 104.75, which rarity 1 at level 1 already exceeds. At 1, level 5
    // makes g = 2, so Dov has 423 and Cleo exactly 419, while level 4 would leave both below 374.
    // At 2 the target is 838, and rarity 1 at level 10 gives Dov only 669.9, so the rarity rises
    // to 2. At 10 the target of 4190 is out of reach, and both stop at rarity 5 and level 10.
    for (const auto& [factor, rarity, level] : {std::tuple{0.25, 1, 1}, {1, 1, 5}, {2, 2, 10}, {10, 5, 10}}) {
        mission.GenerateOpponents(Context(), *Set(), Cashier(), factor);
        EXPECT_THAT(mission.Opponents.Values(),
                    ElementsAre(ElementsAre("0004_Dov", "0003_Cleo"), ElementsAre("0003_Cleo", "0004_Dov")));
        EXPECT_THAT(mission.OpponentRarities.At(1), ElementsAre(rarity, rarity)) << factor;
        EXPECT_THAT(mission.OpponentLevels.At(1), ElementsAre(level, level)) << factor;
    }
}

// Without a difficulty no percentage is drawn, so the mission's seed rolls the first opponent's alignment at once.
TEST_F(SoloClues, FavourTheLocationsAlignmentInTheirRollOfThree) {
    SoloClueMission mission;
    mission.Id = "Easy";
    // The favoured alignment has 150 of the 300 rolls and the others 75 each: with 2 favoured, 0
    // to 74 gives 1, 75 to 224 gives 2 and the rest gives 3. With 0 nothing is favoured and each
    // has 100. The last row favours 4, which is none of the three, and there 225 gives 1.
    for (const auto& [favoured, roll, alignment] : {std::tuple{2, 74, 1},
                                                    {2, 75, 2},
                                                    {2, 224, 2},
                                                    {2, 225, 3},
                                                    {0, 99, 1},
                                                    {0, 100, 2},
                                                    {0, 199, 2},
                                                    {0, 200, 3},
                                                    {4, 225, 1}}) {
        Row<MapLocationsList>("Market").AlignmentEmphasisCombat = favoured;
        // The loop below tries seeds from 1 upwards until the first draw of a fresh generator is
        // the wanted roll, so each row meets its band's edge exactly.
        mission.RandomSeed = 1;
        while (RandomModel(mission.RandomSeed).Next(300) != roll) ++mission.RandomSeed;
        mission.GenerateOpponents(Context(), *Set(), Cashier(), 1);
        EXPECT_EQ(Row<CharactersList>(mission.Opponents.At(0).front()).ClassId, alignment) << favoured << ", " << roll;
    }
}

}  // namespace

}  // namespace Velmora::Model
