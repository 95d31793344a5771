/*
 * Plays small battles against in-memory tables to pin down how the enemy chooses its moves. The
 * fixture swaps in two rows of AI weights, and its helpers enlist an enemy with known damages and
 * force the next random draw, so a test can tell which rank was taken. The tests go from the score
 * of one move through ranking and drawing to dictated moves, play without a logic, and autoplay.
 * Skills and characters have to be in the tables before Begin or Start builds the battle. The last
 * suite plays whole battles of random moves, one for each seed.
 */
#include "model/combat/ai/CombatAI.h"

#include "ArenaTest.h"

#include "model/combat/ai/MoveEstimator.h"
#include "model/combat/skills/SkillModel.h"
#include "model/content/CombatTables.h"
#include "model/content/ProgressionTables.h"

namespace Velmora::Model {
namespace {

using namespace Testing;

class CombatAITest : public ArenaTest {
protected:
    CombatAITest() {
        // An axis reads [from/to/numerator/denominator]: its weight runs from the first number at
        // a ratio of 0 to the second at a ratio of 1. With [2/1/THealth/TMaxHealth] a target at
        // 200 of 400 health weighs 1.5 and an unhurt one 1. Fickle weighs nothing but damage, on a
        // flat axis.
        SetRows<AIValuesList>(R"(
            Id       Selection  Damage  DamageAxis                Healing  HealingAxis  Buff  DeBuff  Taunt  EnergySaving  EnergySavingAxis
            Default  100        64      [2/1/THealth/TMaxHealth]  32       [1/1/1/1]    8     4       2      1             [1/0/UEnergy/UMaxEnergy]
            Fickle   70,20,10   1000    [1/1/1/1]                 0        [1/1/1/1]    0     0       0      0             [1/1/1/1])");
    }

    /// An enemy with one skill for each of these amounts of damage.
    std::string EnemyDealing(const List<float>& amounts) {
        std::string skills;
        for (int i = 0; i < amounts.Count(); ++i) {
            AddSkill(Content, {.Id = Format("Blow_010{0}", i), .Effects = {{.Direct = amounts[i]}}});
            skills += Format(i == 0 ? "Blow_010{0}" : ",Blow_010{0}", i);
        }
        return Enlist({.Id = "0020_Thinker", .Skills = skills, .Speed = 110});
    }

    /// The skill that unit 1 chooses when the AI's next draw out of 100 is that number.
    int32_t ChoiceAt(int32_t draw) {
        // The wanted draw has to be one that Next(100) can return, or this search does not end.
        int32_t seed = 0;
        while (RandomModel(seed).Next(100) != draw) ++seed;
        // The generator that passed the test has spent its first draw, so the AI gets a new one
        // from the same seed.
        Combat().AiRandom = RandomModel(seed);
        return Combat().CombatAI->SelectSkillAndTarget(Combat(), *Combat().Units[1])->SkillIndex;
    }
};

// The thinker is at half energy, so energy counts half. The first hero is at half health, so damage to it counts 1.5.
TEST_F(CombatAITest, AMoveScoresWhatItWouldDoByTheLogicsWeights) {
    using enum StatName;
    const EffectTargets anyOfSide = EffectTargets::Target | EffectTargets::TargetTeam | EffectTargets::Random;
    // A blow of Physical 1 takes 100 of 400 health, a share of 0.25, so on the hurt hero it scores
    // 64 * 0.25 * 1.5 = 24. Harm to the thinker itself, unit 2, is charged at the healing weight
    // with a minus sign. A changed attack counts by its share of the stat, 50 of 100 being 0.5,
    // but a duration counts by its turns: two disabled turns give 4 * 2.
    const struct {
        EffectRow Effect;
        int32_t Target;
        double Score;
    } cases[] = {
        {{.Physical = 1}, 0, 64 * 0.25 * 1.5},
        {{.Physical = 1}, 2, -32 * 0.25},
        {{.Chance = 0.5, .Physical = 1}, 1, 64 * 0.125},
        {{.Reaches = anyOfSide, .Physical = 1, .MaxTargets = 1}, 0, 64 * 0.125 * (1.5 + 1)},
        {{.Heal = 0.5}, 2, 32 * 0.5},
        {{.Stat = Health, .Field = StatField::Value, .Value = -100}, 0, 64 * 0.5},
        {Buff(Attack, 50, 1), 2, 8 * 0.5},
        {Buff(Attack, -25, 1), 0, 4 * 0.25},
        {Buff(DisabledDuration, 2, 1), 0, 4 * 2},
        {Buff(ConfusedDuration, 1, 1), 2, -8},
        {Buff(TauntDuration, 1, 1), 2, 2},
        {Buff(StealthDuration, 1, 1), 2, 0},
    };
    // Strike_0001 takes slot 0, so case i is skill i + 1 in the moves scored below.
    std::string skills = "Strike_0001";
    for (int i = 0; i < std::ssize(cases); ++i) {
        AddSkill(Content, {.Id = Format("Idea_01{0:D2}", i), .Cost = 2, .Effects = {cases[i].Effect}});
        skills += Format(",Idea_01{0:D2}", i);
    }
    const std::string fighter =
        Enlist({.Id = "0020_Thinker", .Skills = skills, .Health = 400, .Attack = 100, .Energy = 2});
    Begin({fighter, fighter}, {{fighter}});
    StatsOf(0).Health.Value = 200;

    const std::string before = Snapshot();
    const AiData logic(Row<AIValuesList>());
    MoveEstimator estimator(Combat(), logic);
    for (int i = 0; i < std::ssize(cases); ++i) {
        // The added term is the energy part: one gained less the two that the idea costs, times
        // the 0.5 that the energy axis gives at half energy.
        EXPECT_EQ(estimator.Score(*Combat().Units[2], {cases[i].Target, i + 1}), cases[i].Score + (1 - 2) * 0.5)
            << "case " << i;
    }
    // Twelve estimates later the battle must read as before, or weighing a move would alter the
    // fight.
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(CombatAITest, AnEstimateCountsReactionsAndStartsAfreshEachTime) {
    // Thorns costs 1 and asks for an energy of exactly 1, which holds only once its cost is paid
    // from the 2 in hand. If the second estimate went on from the energy left by the first, the
    // condition would fail and the score would drop.
    AddSkill(Content, {.Id = "Thorns_0002",
                       .Trigger = SkillTriggerType::OnBeingHit,
                       .Cost = 1,
                       .Effects = {{.Direct = 250,
                                    .Condition = AddExpression(Content, Operand::OfUser(StatName::Energy),
                                                               SkillExpression::Operator::Equal, 1)}}});
    Begin({Enlist({.Id = "0020_Bush", .Energy = 2})}, {{Enlist({.Id = "0021_Weak", .Attack = 0})}});
    SkillModel thorns;
    thorns.Init("Thorns_0002", Content);
    StatsOf(0).AddSkill(thorns.Skill);

    // The reaction is scored from the side of its user, so it adds to the score.
    const AiData logic(Row<AIValuesList>());
    MoveEstimator estimator(Combat(), logic);
    // The blow has no attack behind it, so the damage part is the 250 that comes back: 0.25 of the
    // attacker's health, worth 16. The leading 1 is the energy part.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(estimator.Score(*Combat().Units[1], {0, 0}), 1 + 64 * 0.25);
    EXPECT_EQ(StatsOf(0).Energy.Value, 2);
}

TEST_F(CombatAITest, TheRankIsDrawnByInclusiveWeights) {
    // By damage the skills rank 1, 3, 2, 0. A rank takes the draws up to and including its running
    // total of 70, 90 and 100: 70 still gives skill 1, 71 to 90 give skill 3, and 91 onwards gives
    // skill 2. The fourth rank has no weight and is not drawn.
    Begin({"0010_Hero"}, {{EnemyDealing({10, 40, 20, 30})}});
    Combat().CombatAI->SetCurrentAiLogic("Fickle");
    EXPECT_EQ((List<int32_t>{ChoiceAt(0), ChoiceAt(70), ChoiceAt(71), ChoiceAt(90), ChoiceAt(91)}),
              (List<int32_t>{1, 1, 3, 3, 2}));
    EXPECT_EQ(Combat().AiRandom->CallCount, 1);
    // Under Fickle a draw of 99 would give skill 2. Getting the best move instead shows that an
    // unknown name does not leave the former logic in force.
    Combat().CombatAI->SetCurrentAiLogic("Unknown");
    EXPECT_EQ(ChoiceAt(99), 1);
}

TEST_F(CombatAITest, ScoresLessThanOneApartKeepTheirOrderSoTheBestMayNeverRise) {
    // Neighbours are 0.75 damage apart, too little to change places, so skill 2 stays last
    // although it deals 1.5 more than skill 0.
    Begin({"0010_Hero"}, {{EnemyDealing({10, 10.75, 11.5})}});
    Combat().CombatAI->SetCurrentAiLogic("Fickle");
    EXPECT_EQ((List<int32_t>{ChoiceAt(0), ChoiceAt(80), ChoiceAt(95)}), (List<int32_t>{0, 1, 2}));
}

TEST_F(CombatAITest, AUnitWithOnlyPassiveSkillsNeverEndsItsTurn) {
    AddSkill(Content, {.Id = "Idle_0002", .Trigger = SkillTriggerType::OnEndCombat, .Effects = {{}}});
    Begin({"0010_Hero"}, {{Enlist({.Id = "0020_Idler", .Skills = "Idle_0002", .Speed = 150})}});
    const int from = StepCount();
    Ready();
    EXPECT_EQ(Script(from), "TurnStart TurnStart PlayerInput");
    EXPECT_EQ(Combat().AiRandom->CallCount, 0);
}

TEST_F(CombatAITest, ABrokenLogicIsRefusedAndASoundOneDescribesItself) {
    // A stat is named, never numbered.
    for (const char* text : {"", "[", "[1/1/1]", "[1/x/1/1]", "[1/1/Uhealth/1]", "[1/1/U1/1]", "[1/1/1/T2]"}) {
        EXPECT_ANY_THROW(Axis{text}) << text;
    }
    // A zero denominator can be parsed and fails only when the ratio is worked out.
    EXPECT_THROW(Axis("[1/1/1/0]").Response({}), DivideByZeroException);

    // This is a copy, so the selections tried below do not reach the table.
    AIValues row = Row<AIValuesList>();
    EXPECT_EQ(AiData(row).ToString(),
              "AI[Default]\n\t\tDamage: 64.000 with 1 axises\n\t\tHealing: 32.000 with 1 axises\n");
    EXPECT_EQ(Axis("[0/1.5/UHealth/5]").ToString(), "Range[0.000 - 1.500] based on UserValue Health / Constant 5.000");
    // Weights that add up to nothing, or past the largest number, leave nothing to draw from.
    for (const char* selection : {"0,0", "x", "2147483647,1"}) {
        row.Selection = selection;
        RandomModel random(1);
        EXPECT_THROW(AiData(row).DrawRank(random), ArgumentOutOfRangeException) << selection;
    }
}

TEST_F(CombatAITest, AnOverrideDictatesOneMoveAndABadOneIsRefused) {
    Start({"0010_Hero"}, {{EnemyDealing({1, 100})}});
    const auto lossOfNextRound = [&](Move dictated) {
        const int32_t before = HealthOf(0);
        Run<OverrideAICombatCommand>(Root()->Combat, dictated.TargetIndex, dictated.SkillIndex);
        UseSkill(-1);
        return before - HealthOf(0);
    };
    // Left to itself the enemy would deal 100, so a loss of 1 proves that the dictated skill 0 was
    // used. The flag is then down, as an override covers one move.
    EXPECT_EQ(lossOfNextRound({0, 0}), 1);
    EXPECT_FALSE(Combat().CombatAI->ShouldOverrideAI);
    // A target of -1 dictates nothing: the enemy makes its own best move and the flag stays up.
    EXPECT_EQ(lossOfNextRound({-1, 0}), 100);
    EXPECT_TRUE(Combat().CombatAI->ShouldOverrideAI);

    // Both sides have one unit and the enemy has two skills, so each of these indexes is one past
    // the end.
    for (const Move bad : {Move{2, 0}, Move{0, 2}}) {
        const int32_t turns = Combat().TurnCount;
        EXPECT_THROW(lossOfNextRound(bad), ArgumentOutOfRangeException);
        EXPECT_EQ(Combat().TurnCount, turns + 1) << "the player's move was counted before the dictated one failed";
        // The throw left the enemy's turn open, so the battle is moved on before the next bad move
        // is tried.
        Run<AdvanceCombatCommand>(Root());
    }
}

// Kept, a move that fails would be dictated again at each later turn of the enemy, and recorded, it would fail the
// replay of the battle.
TEST_F(CombatAITest, ADictatedMoveThatFailsIsNeitherRecordedNorDictatedAgain) {
    Start({"0010_Hero"}, {{EnemyDealing({1, 100})}});
    const int32_t moves = StepsOf(ActionType::UnitSkill).Count();
    Run<OverrideAICombatCommand>(Root()->Combat, 2, 0);
    EXPECT_THROW(UseSkill(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(StepsOf(ActionType::UnitSkill).Count(), moves);
    EXPECT_FALSE(Combat().CombatAI->ShouldOverrideAI);

    Run<AdvanceCombatCommand>(Root());
    UseSkill(-1);
    EXPECT_GT(StepsOf(ActionType::UnitSkill).Count(), moves) << "the enemy's next turn is its own";
}

TEST_F(CombatAITest, WithoutALogicTheMovesAreDrawnFromTheInternalGenerator) {
    Begin({"0010_Hero"}, {{EnemyDealing({1, 100})}});
    Combat().CombatAI->SetCurrentAiLogic(-1);
    // A start and a skill for the player's side, where the first candidate can be hit.
    RandomModel expected = *Combat().InternalRandom;
    expected.Next(2);
    const int32_t skill = expected.Next(2);

    MirrorCommands = false;
    Ready();
    EXPECT_EQ(StepsOf(ActionType::UnitSkill).Select(&TurnAction::SkillIndex), List<int32_t>{skill});
    EXPECT_EQ(Combat().InternalRandom->State, expected.State);
    EXPECT_EQ(Combat().AiRandom->CallCount, 0);
}

TEST_F(CombatAITest, AutoplayPlaysTheWaitingTurnAtRandomThenOneMoveForEachCommand) {
    Start({"0010_Hero"}, {{"0010_Hero", "0010_Hero", "0010_Hero"}});
    Row<PlayerXPList>("PlayerLevel_04").FeatureUnlocked = LevelupFeature::BattleSpeed;
    EXPECT_EQ(Refusal<StartAutoplayCommand>(Root()), "Feature BattleSpeed not unlocked");
    Row<PlayerXPList>("PlayerLevel_01").FeatureUnlocked = LevelupFeature::BattleSpeed;

    const int from = StepCount();
    Run<StartAutoplayCommand>(Root());
    Run<AdvanceCombatCommand>(Root());
    Run<EndAutoplayCommand>(Root());
    Run<AdvanceCombatCommand>(Root());
    // Both AutoplaySync steps come before the second pair of ChangeTeamControl. After that the
    // battle runs on to PlayerInput and waits for the player again.
    EXPECT_EQ(Script(from),
              "ChangeTeamControl ChangeTeamControl UnitSkill TurnEnd TurnStart UnitSkill TurnEnd AutoplaySync "
              "TurnStart UnitSkill TurnEnd AutoplaySync ChangeTeamControl ChangeTeamControl "
              "TurnStart UnitSkill TurnEnd TurnStart PlayerInput");
    // After the seed: a start and a skill for the own side, then the same for the enemies.
    EXPECT_EQ(Combat().InternalRandom->CallCount, 5);
    EXPECT_EQ(StepsOf(ActionType::UnitSkill)[0].TargetIndex, 3);
}

class VeteransTest : public BattleTest, public testing::WithParamInterface<int> {};

// The fixture does the checking: the service, the invariants and a replay at every wait.
TEST_P(VeteransTest, ABattleOfEveryKindOfSkillReplaysAtEveryWait) {
    Time += GetParam();
    RandomModel whim(GetParam());
    List<std::string> veterans = AddVeterans(Content);
    List<std::string> team;
    for (int i = 0; i < 3; ++i) team.Add(whim.GetRandomElement(veterans, true));
    for (const std::string& id : veterans) Row<CharactersList>(id).Health /= 2;
    Start(team, {veterans, {team[0]}});

    // The bound keeps a battle that does not end from hanging the run, and the check after the
    // loop reports it.
    for (int turn = 0; turn < 200 && !IsOver(Combat()); ++turn) {
        const Move move = whim.GetRandomElement(OfferedMoves());
        UseSkill(move.TargetIndex, move.SkillIndex);
    }
    EXPECT_TRUE(IsOver(Combat()));
    EXPECT_EQ(Combat().Victory, LastStep().Type == ActionType::Victory);
}
// The end of the range is left out, so the seeds are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, VeteransTest, testing::Range(1, 5));

}  // namespace
}  // namespace Velmora::Model
