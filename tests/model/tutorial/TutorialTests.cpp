/*
 * Walks a player through the tutorial's steps and its battles. Steps are copied from the table
 * into the player's own completed and remaining lists; finishing, fetching and syncing move
 * entries between the two, and Progress shows both as one string. Battles run as combats that are
 * begun, fought, booked and ended in that order, with the reward for the next battle pulled
 * beforehand. Table edits reach the steps when the player is created or the steps are fetched.
 */
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/content/CharacterTables.h"
#include "model/content/Killswitch.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"
#include "support/model/BattleTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Tutorial : public Testing::BattleTest {
protected:
    // Lower-case ids are ordinary steps and the capital B is the checkpoint, which makes rollbacks
    // easy to read. The new player is created after the rows are set, because the steps are taken
    // from the table at that moment.
    Tutorial() {
        SetRows<FTUEList>(R"(
            Id  IsCheckpoint  ShouldPreventRollback  Reward  FTUEControl              SceneName  Target
            a   false         false                  -       FTUEControl_Enable       Hud        Map
            B   true          false                  Box     FTUEControl_Enable       Hud        Map
            c   false         false                  -       FTUEControl_MakeVisible  Hud        Shop
            d   false         false                  -       FTUEControl_Enable       Hud        Cases
            p   false         true                   -       -                        -          -
            q   false         true                   Box     -                        -          -
            z   false         false                  -       -                        -          -)");
        CreatePlayer();
    }

    ModelRef<FTUEModel> Steps() { return Root()->FTUEModelDynamic; }
    ModelRef<FTUEBattlesModel> Battles() { return Root()->FTUEBattlesModelDynamic; }

    /// The ids, which are single letters, with a bar before the current step.
    std::string Progress() {
        std::string ids;
        for (const std::string& id : *Steps()->CompletedFTUESteps) ids += id;
        ids += '|';
        for (const auto& step : *Steps()->RemainingFTUEList) ids += step->Id;
        return ids;
    }
    Shared<ModelCommand> Finish(std::string id) {
        return New<MarkFTUEStepCompleteCommand>(Steps(), Root()->Combat, id);
    }
    void FinishAll(std::string_view ids) {
        // The braces make a one-letter string of the character. Each command is built just before
        // it runs, so it sees the combat of that moment.
        for (const char id : ids) Execute(Finish({id}));
    }

    // The outcome is forced through the enemy's row: 20 attack and health lets Ada win, 5000 makes
    // her lose. The row is set before the combat begins, so the enemy is built with these values.
    void Fight(std::string_view battle, bool win) {
        auto& enemy = Row<CharactersList>("0005_Thug");
        enemy.Attack = enemy.Health = win ? 20 : 5000;
        const List<int64_t> team{GiveCharacter("0001_Ada")->RefId};
        Run<BeginFTUECombatCommand>(Root(), team, battle, Root()->CharacterInventoryDynamic, Battles(), Root()->Cashier,
                                    "Alley");
        Ready();
        EXPECT_EQ(FightToTheEnd(), win ? ActionType::Victory : ActionType::Defeat);
    }
    Shared<ModelCommand> BookBattle() {
        // Reads the battle's name from the running combat, so it has to be built before
        // EndCombatCommand.
        return New<MarkFTUEBattleCompleteCommand>(Root()->Combat, Battles(), Root()->Cashier, *Combat().FTUEBattle);
    }
    Shared<RewardEntry> NextReward() {
        // Requires a waiting reward; once the battles are won the list is empty and has no front.
        return Cashier().GetRewardEntryById(Battles()->GetRewardEntriesForNextFTUEBattle().front());
    }
};

TEST_F(Tutorial, FinishesOnlyTheCurrentStepAndRemembersItsWidgets) {
    // The second a and the early c are not the current step and are passed over without a refusal.
    // What counts is a, B, c.
    FinishAll("aacBc");
    EXPECT_EQ(Progress(), "aBc|dpqz");
    // The analytics value joins the step's id and its position counted from 0.
    EXPECT_EQ(Recorded().At("FTUE"), "c-2");
    // Both a and B enable Map, but it is listed once.
    EXPECT_THAT(Steps()->GetEnabledWidgets(), ElementsAre(Pair("Hud", ElementsAre("Map"))));
    EXPECT_THAT(Steps()->GetVisibleWidgets(), ElementsAre(Pair("Hud", ElementsAre("Shop"))));

    FinishAll("dpqz");
    EXPECT_EQ(RefusalOf(Finish("z")), "The tutorial has no step left");
    // Running out of steps does not set the completion flag; that is kept separately.
    EXPECT_FALSE(Steps()->isFTUEComplete);
    EXPECT_FALSE(Steps()->GetNextFTUEStep());
    AddRows<FTUEList>("Id\nn");
    Run<FetchFTUEStepsCommand>(Steps());
    // With no step remaining, a step new to the table goes straight to the completed ones, so a
    // finished player is not sent back into the tutorial.
    EXPECT_EQ(Progress(), "aBcdpqzn|");
}

TEST_F(Tutorial, MergesAChangedTableWithoutReordering) {
    FinishAll("a");
    SetRows<FTUEList>("Id Target Active\nn - true\nc Roster true\na - true");
    Run<FetchFTUEStepsCommand>(Steps());
    // Steps that left the table stay, the finished a is not offered again, and n goes to the end
    // although the table has it first.
    EXPECT_EQ(Progress(), "a|Bcdpqzn");
    const FTUE& step = *(*Steps()->RemainingFTUEList)[1];
    // For a step the player already has, the fetch takes over the new Target but not Active.
    EXPECT_TRUE(step.Target == "Roster" && !step.Active);
}

TEST_F(Tutorial, ResumesAtItsCheckpointOrPastWhatCannotBeRepeated) {
    // After c the player returns to B, and the checkpoint itself is repeated. After d the current
    // step p prevents a rollback, so p and q are counted as done and the player goes on at z; q
    // carries a reward, which raises the flag. With a alone, or with everything finished, nothing
    // moves.
    for (const auto& [finished, progress, hasReward] : {std::tuple{"a", "a|Bcdpqz", false},
                                                        {"aBc", "a|Bcdpqz", false},
                                                        {"aBcd", "aBcdpq|z", true},
                                                        {"aBcdpqz", "aBcdpqz|", false}}) {
        CreatePlayer();
        FinishAll(finished);
        SaveAndReload();
        Run<SyncFTUEStepsToCheckpointCommand>(Steps(), Root()->Cashier);
        EXPECT_EQ(Progress(), progress);
        EXPECT_EQ(Steps()->HasUnconsumedRewards, hasReward) << finished;
        Run<ResetPostFTUEUnconsumedRewardConsumeCommand>(Steps());
        EXPECT_FALSE(Steps()->HasUnconsumedRewards);
    }

    Row<FTUEList>("B").IsCheckpoint = false;
    CreatePlayer();
    FinishAll("aBc");
    Run<SyncFTUEStepsToCheckpointCommand>(Steps(), Root()->Cashier);
    // Without a checkpoint among the finished steps, the rollback goes to the very beginning.
    EXPECT_EQ(Progress(), "|aBcdpqz");
}

TEST_F(Tutorial, DictatesTheEnemysMoveOnlyInABattle) {
    Row<FTUEList>("a").PostRunner = "ApplySkill_1";
    Row<FTUEList>("B").PostRunner = "ApplySkill_1_2";
    Row<FTUEList>("c").PostRunner = "ApplySkill_0_x";
    Run<FetchFTUEStepsCommand>(Steps());
    // The refusal leaves the step unfinished, which is why a can be finished again below, inside
    // the battle.
    EXPECT_THAT(RefusalOf(Finish("a")), testing::HasSubstr("when the Combat Model is null"));

    Start({"0001_Ada"}, {{"0005_Thug"}});
    FinishAll("a");
    // One number is not enough to name a move, so this step completes without dictating anything.
    EXPECT_FALSE(Combat().CombatAI->ShouldOverrideAI);
    FinishAll("B");
    RefusalOf(Finish("c"));
    EXPECT_EQ(Progress(), "aB|cdpqz");
    // Checked after the malformed c on purpose: its refusal kept both the step open and the move
    // 1, 2 from B in place.
    EXPECT_TRUE(*Combat().CombatAI->TakeOverride() == (Move{1, 2}));
}

TEST_F(Tutorial, BattlesPayOnceEachAndPullTheNextRewardInAdvance) {
    EXPECT_EQ(Battles()->CountRemainingFTUEBattles(), 2);
    Fight("First", false);
    // A lost First cannot be booked and has to be fought again.
    EXPECT_EQ(RefusalOf(BookBattle()), "FTUEBattle is not yet completed!");
    Run<EndCombatCommand>(Root());
    Fight("First", true);
    Execute(BookBattle());
    EXPECT_EQ(Recorded().At("FTUEBattle"), "First");
    EXPECT_EQ(Combat().CurrentEncounter->PlayerCharacters.front()->Progression->CurrentLevelXP, 11);
    // The combat is still open here, so the same victory could be offered twice; the completed
    // list prevents a second payout.
    EXPECT_EQ(RefusalOf(BookBattle()), "Trying to complete already completed mission");
    Run<EndCombatCommand>(Root());
    EXPECT_EQ(NextReward()->Items().front()->RewardType, ItemType::XpItem);

    Fight("Second", false);
    // Booking a lost Second is accepted, unlike a lost First, but adds nothing to the completed
    // battles: Second remains the next one.
    Execute(BookBattle());
    Run<EndCombatCommand>(Root());
    EXPECT_TRUE(Battles()->IsNextFTUEBattle("Second"));
    EXPECT_EQ(Battles()->GetCurrentFTUEBattleDetails().Count(), 2);
    EXPECT_EQ(Battles()->CountRemainingFTUEBattles(), 1) << "one battle of two waves";
    Fight("Second", true);
    Execute(BookBattle());
    EXPECT_THAT(*Battles()->CompletedFTUEBattles, ElementsAre("First", "Second"));
    EXPECT_EQ(Battles()->CountRemainingFTUEBattles(), 0);
    EXPECT_THAT(Battles()->GetRewardEntriesForNextFTUEBattle(), IsEmpty());
    EXPECT_THAT(Battles()->GetCurrentFTUEBattleDetails(), IsEmpty());
    // One reward for each of the two battles won; no further reward is pulled when none is left to
    // fight.
    EXPECT_EQ(Cashier().GetUnconsumedRewardEntries().Count(), 2);
}

TEST_F(Tutorial, ReplacesItsWaitingRewardAtEveryStart) {
    const auto other = Cashier().PullGachabox(Context(), {.BoxId = "Cash"});
    Run<FetchFTUEBattlesCommand>(Battles(), Root()->Cashier);
    // The reward pulled at creation is gone and a new one stands behind the cash box. Rewards from
    // elsewhere are not touched, and repeated starts do not pile up entries.
    EXPECT_THAT(Cashier().GetUnconsumedRewardEntries(), ElementsAre(other, NextReward()));

    for (const auto& row : Content.Edit<FTUEBattlesList>()) row->RewardBoxID = "";
    EXPECT_EQ(Testing::FailureOf([&] { Run<FetchFTUEBattlesCommand>(Battles(), Root()->Cashier); }),
              "No rewards configured in the FTUEBattles KEP sheet.");

    // As many ids are won as the table has battles, so all count as won, though one of the ids has left the table.
    Battles()->CompletedFTUEBattles->AddRange({"First", "Gone"});
    Run<FetchFTUEBattlesCommand>(Battles(), Root()->Cashier);
    EXPECT_TRUE(Battles()->IsNextFTUEBattle("Second"));
    // No reward is looked up once all count as won, so the emptied box ids no longer cause a
    // failure.
    EXPECT_THAT(Battles()->GetRewardEntriesForNextFTUEBattle(), IsEmpty());
}

TEST_F(Tutorial, ThatIsSwitchedOffStaysAbsentUntilItIsFetched) {
    // The feature is written in capitals here and in small letters in the player tests; both
    // switch the tutorial off.
    Content.Edit<Killswitch::KillswitchConfig>().FeatureSet = {{.Feature = "FTUE"}};
    CreatePlayer();
    SaveAndReload();
    EXPECT_FALSE(Steps()->RemainingFTUEList || Battles()->FTUEBattlesList);
    // The readers must cope with absent lists and answer with nothing instead of failing.
    EXPECT_FALSE(Steps()->GetNextFTUEStep() || Steps()->ShouldShowVerdictScene());
    EXPECT_THAT(Battles()->GetRemainingFTUEBattles(), IsEmpty());
    // The fetch does not consult the switch: it builds the whole list from the table, starting at
    // the first step.
    Run<FetchFTUEStepsCommand>(Steps());
    EXPECT_EQ(Progress(), "|aBcdpqz");
}

}  // namespace

}  // namespace Velmora::Model
