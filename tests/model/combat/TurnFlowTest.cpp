/*
 * Plays small battles through commands and compares the script of recorded steps, the live stats
 * and the offered moves with values worked out by hand. Begin takes a battle as far as its
 * CombatReady step, Ready lets the turns start, Start does both, and UseSkill makes a move and
 * runs on until the player is asked again or the battle ends. Units are numbered across both
 * sides, the player's first, so in a duel the hero is 0 and the enemy 1. Skills that a test needs
 * go into the content before the battle, since units are built from it.
 */
#include <gtest/gtest-spi.h>

#include "ArenaTest.h"
#include "core/types/Json.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/ResumeCommands.h"
#include "model/combat/skills/SkillModel.h"
#include "model/content/ProgressionTables.h"
#include "model/content/SkillTables.h"

namespace Velmora::Model {
namespace {

using namespace Testing;
using Aim = PrimaryTargets;
using When = SkillTriggerType;
using TurnFlowTest = ArenaTest;

TEST_F(TurnFlowTest, ABattleIsSetUpAndWaitsForTheScreens) {
    Begin({"0010_Hero", "0010_Hero"}, {{"0011_Post"}, {"0011_Post"}});
    EXPECT_EQ(Script(),
              "InitializeCombat SetWave DefineTeam DefineTeam DefineUnit DefineSkill DefineUnit DefineSkill DefineUnit "
              "DefineSkill UnitSpawn UnitSpawn UnitMoveToCombat UnitMoveToCombat WaitForMovingUnits UnitSpawn "
              "UnitMoveToCombat WaitForMovingUnits CombatReady");
    // The first step carries the seed from which both generators start, so the script alone is
    // enough to seed them again.
    EXPECT_EQ(Combat().TurnActions[0].Random, 94754691);
    EXPECT_EQ(Combat().AiRandom->InitialSeed, 94754691);
    EXPECT_EQ(Combat().CombatRandom->InitialSeed, 94754691);
    // Ids are the numbers in front of the names. Three units are defined although four were asked
    // for, because the second wave waits until the first has fallen; WaveCount already says 2.
    EXPECT_EQ(StepsOf(ActionType::DefineUnit).Select(&TurnAction::CharacterId), (List<int32_t>{10, 10, 11}));
    EXPECT_EQ(LastStep().WaveCount, 2);
    EXPECT_EQ((List<FixedPoint>{StatsOf(0).Role, StatsOf(1).Role, StatsOf(2).Role, StatsOf(2).TeamIndex}),
              (List<FixedPoint>{1, 0, 1, 1}));

    Ready();
    UseSkill(2);
    // The first enemy had 10 health when its spawn was recorded and has been struck down since, so
    // the step must hold its own copy of the stats.
    EXPECT_EQ(StepsOf(ActionType::UnitSpawn)[2].CharacterStats->Health.Value, 10) << "a snapshot never changes";
    // The next wave's enemy takes the place of the last one; the player's units keep theirs.
    EXPECT_EQ(StepsOf(ActionType::DefineUnit).Select([](const TurnAction& step) {
        // Team and unit in one number: 12 is team 1, unit 2. It comes twice because the second
        // wave's enemy is defined under the index that the first one had.
        return step.TeamIndex * 10 + step.UnitIndex;
    }),
              (List<int32_t>{0, 1, 12, 12}));
    EXPECT_EQ(Combat().Units.Select([](const auto& unit) { return unit->IndexWithinTeam; }), (List<int32_t>{0, 1, 0}));
}

TEST_F(TurnFlowTest, AnEncounterCanMultiplyHealthAndFillEnergy) {
    const auto enemy = CharacterModel::CreateForBattle(Context(), "0011_Post", 1, 1);
    CombatModel combat;
    // The post has 10 health, so a multiplier of 3 must raise both the current and the maximum
    // value to 30.
    combat.StartEncounter({.PlayerCharacters = {GiveCharacter("0010_Hero")},
                           .EnemyWaves = {{{enemy}}},
                           .HealthMultiplier = 3,
                           .FullEnergy = true},
                          Context(), VelmoraModel::CombatMissionType::Debug);
    const CharacterStats& stats = *combat.GetUnitStats(1);
    EXPECT_EQ((List<FixedPoint>{stats.Health, stats.MaxHealth, stats.Energy}), (List<FixedPoint>{30, 30, 4}));
    EXPECT_TRUE(combat.GetCharacterId(2).IsNull());
}

// Gains of 10 and 15 reach 100 in ticks 7, 10, 14, 20 (both, so the earlier unit), 21, 27 and 30.
TEST_F(TurnFlowTest, TheClockKeepsWhatIsLeftOverAndDropsFractions) {
    // Speed 159 gives 15 a tick because the fraction of 15.9 is dropped. At tick 7 the clocks read
    // 70 and 105, so the enemy acts and keeps 5. At tick 10 the hero has 100 and the enemy 5 + 3 *
    // 15 = 50.
    Start({"0010_Hero"}, {{Enlist({.Id = "0020_Quick", .Speed = 159})}});
    EXPECT_EQ(StepsOf(ActionType::SetActionClock).Select(&TurnAction::UnitLevel), (List<int32_t>{70, 105, 100, 50}));
    UseSkill(1);
    UseSkill(1);
    // At tick 20 both clocks stand at exactly 100 and the hero goes first. The enemy gains once
    // more, acts at tick 21 with 115, keeps 15 and is ready again at tick 27.
    EXPECT_EQ(StepsOf(ActionType::TurnStart).Select(&TurnAction::UnitIndex), (List<int32_t>{1, 0, 1, 0, 1, 1, 0}));
    // Counts from 1 at tick 7, the first turn, up to tick 30, the current one: 24.
    EXPECT_EQ(Combat().TurnIndex, 1 + 30 - 7);
    // A strike takes 10. The enemy has struck four times and the hero twice, as the hero's third
    // turn still waits for its move. Each turn start brings 1 energy, hence 3 and 4 below.
    EXPECT_EQ((List<int>{HealthOf(0), HealthOf(1)}), (List<int>{960, 980}));
    EXPECT_EQ((List<FixedPoint>{StatsOf(0).Energy, StatsOf(1).Energy.Value, StatsOf(1).TurnCount}),
              (List<FixedPoint>{3, 4, 4}));
}

TEST_F(TurnFlowTest, ABattleInWhichNobodyActsIsCutOff) {
    // A post gets no turns, so with one on each side nothing but the limit ends the search for the
    // next unit to act.
    Begin({"0011_Post"}, {{"0011_Post"}});
    EXPECT_EQ(ErrorTextOf([&] { Ready(); }),
              "ApplicationException: Safety limit for combat ticks exceeded (no player actions for 1600 turns).");
}

// The units before it stay, and so does the unit itself, with the skills that come before the missing one.
TEST_F(TurnFlowTest, ASkillThatTheTablesLackStopsTheSetUpAtItsUnit) {
    const std::string broken = Enlist({.Id = "0020_Broken", .Skills = "Strike_0001,Gone_0009"});
    EXPECT_EQ(FailureOf([&] { Begin({"0010_Hero", broken}, {{"0011_Post"}}); }),
              "Skill is null, character: 0020_Broken");
    EXPECT_EQ(Script(), "InitializeCombat SetWave DefineTeam DefineTeam DefineUnit DefineSkill DefineUnit DefineSkill");
    // The broken unit kept Strike_0001 and stopped at Gone_0009. There is no third entry because
    // the set-up never came to the enemy.
    EXPECT_EQ(Combat().Units.Select([](const auto& unit) { return unit->Skills.Count(); }), (List<int32_t>{1, 1}));
    EXPECT_EQ(Combat().Teams[Team::Player].UnitStats->Count(), 2);
}

TEST_F(TurnFlowTest, AMoveThatIsNotAllowedPassesTheTurnAndAMissingTargetIsRefused) {
    Start({"0010_Hero"}, {{"0011_Post"}});
    // Valid targets are 0 and 1, and -1 for none, which a move below uses. -2 and 2 lie just
    // outside, and the two extremes catch arithmetic on the index that would overflow.
    for (const int32_t target : {-2, 2, INT32_MAX, INT32_MIN}) {
        EXPECT_NE(Refusal<UseSkillCommand>(Root(), target, 0, "Tester"), "(no error)");
    }
    // No target, a strike at oneself, a skill the hero does not have, and no skill at all. The
    // last one shows that the target is judged only for a chosen skill, since 99 is not refused
    // here.
    for (const Move move : {Move{-1, 0}, Move{0, 0}, Move{1, 1}, Move{99, -1}}) {
        const int from = StepCount();
        UseSkill(move.TargetIndex, move.SkillIndex);
        EXPECT_EQ(Script(from), "TurnEnd TurnStart PlayerInput");
    }
    EXPECT_EQ(Combat().TurnCount, 4);
}

TEST_F(TurnFlowTest, CommandsWithoutABattleOrWithoutItsKindAreRefused) {
    EXPECT_THAT((List<std::string>{Refusal<AdvanceCombatCommand>(Root()), Refusal<ForfeitCombatCommand>(Root()),
                                   Refusal<CombatReadyCommand>(Root()), Refusal<ResumeCombatCommand>(Root()),
                                   Refusal<CombatRunResumeCommand>(Root()), Refusal<StartAutoplayCommand>(Root()),
                                   Refusal<EndAutoplayCommand>(Root())}),
                testing::Each("No battle in progress"));
    // Unlike the commands above, these two are run without a battle and no refusal is expected.
    UseSkill(1);
    Run<OverrideAICombatCommand>(nullptr, 0, 0);

    Begin({"0010_Hero"}, {{"0011_Post"}});
    for (const int kind : {-1, 6}) {
        Root()->CurrentBattleType = VelmoraModel::CombatMissionType{kind};
        EXPECT_EQ(Refusal<CombatReadyCommand>(Root()), "Unknown battle type");
        EXPECT_EQ(Refusal<ResumeCombatCommand>(Root()), "Unknown battle type");
    }
    // The kind is still 6 here, so clearing a battle must work even when its kind is unknown.
    Run<ClearCombatCommand>(Root());
    EXPECT_FALSE(Root()->Combat);
}

TEST_F(TurnFlowTest, SidesAndConfusionDecideWhereASkillCanBeAimed) {
    Begin({"0010_Hero", "0010_Hero"}, {{"0011_Post"}});
    // Whether it is usable on the user, a team mate and an enemy.
    const struct {
        Aim Flags;
        // Confusion turns the sides around, but a combination is not the sum of its flags: User
        // and UserTeam each give ..x when confused, yet together they give .xx. Stealth alone
        // names no side, so nothing is usable.
        std::string Sane, Confused;
    } cases[] = {{Aim::User, "x..", "..x"},
                 {Aim::Enemy, "..x", "xx."},
                 {Aim::UserTeam, ".x.", "..x"},
                 {Aim::EnemyTeam, "..x", ".x."},
                 {Aim::User | Aim::UserTeam, "xx.", ".xx"},
                 {Aim::Stealth, "...", "..."}};
    for (const auto& [flags, sane, confused] : cases) {
        // Set before Init, because each case builds its skill anew from this row.
        Row<SkillsList>().PrimaryTarget = static_cast<int32_t>(flags);
        SkillModel skill;
        skill.Init("Strike_0001", Content);
        for (const bool isConfused : {false, true}) {
            StatsOf(0).ConfusedDuration.Value = isConfused ? 1 : 0;
            std::string usable;
            for (const auto& target : Combat().Units)
                usable += Combat().IsSkillUsable(*Combat().Units[0], *target, *skill.Skill) ? 'x' : '.';
            EXPECT_EQ(usable, isConfused ? confused : sane) << static_cast<int>(flags);
        }
    }
}

TEST_F(TurnFlowTest, EnergyTauntsAndStealthNarrowTheOfferedMoves) {
    // Nine turns outlast the test, so neither status runs out by itself before the last check.
    AddSkill(Content, {.Id = "Goad_0002", .Effects = {Buff(StatName::TauntDuration, 1, 9)}});
    AddSkill(Content, {.Id = "Cloak_0003", .Cost = 2, .Effects = {Buff(StatName::StealthDuration, 1, 9)}});
    Start({Enlist({.Id = "0020_Trickster", .Skills = "Strike_0001,Goad_0002,Cloak_0003"})},
          {{"0011_Post", "0011_Post", "0011_Post"}});
    // A move is a target and a skill. The first turn brings 1 energy, so Cloak, which costs 2, is
    // not offered.
    EXPECT_EQ(OfferedMoves(), (List<Move>{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}}));
    // Passing saves the energy, and the next turn brings it to 2, enough to cloak unit 1. The turn
    // after that has 1 again, so Cloak is missing and unit 1 can no longer be aimed at.
    UseSkill(-1);
    UseSkill(1, 2);
    EXPECT_EQ(OfferedMoves(), (List<Move>{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
    UseSkill(3, 1);
    // With 2 energy Cloak is back, but the taunt makes unit 3 the one target for all three skills.
    EXPECT_EQ(OfferedMoves(), (List<Move>{{3, 0}, {3, 1}, {3, 2}}));
    EXPECT_EQ(StatsOf(3).TauntCount.Value, 1);
    UseSkill(3);
    // The strike took the taunter's last 10 health, and its taunt went with it. Unit 1 is still
    // hidden, which leaves unit 2.
    EXPECT_EQ(OfferedMoves(), (List<Move>{{2, 0}, {2, 1}, {2, 2}}));
}

TEST_F(TurnFlowTest, ADisabledUnitLosesItsTurnsAndAConfusedOneIsPlayedForThePlayer) {
    // Aimed at unit 2, this disables it and confuses the side that was not aimed at, where unit 1
    // is next to act.
    AddSkill(Content, {.Id = "Wild_0002",
                       .Effects = {Buff(StatName::DisabledDuration, 1, 2),
                                   {.Reaches = EffectTargets::NonTargetTeam,
                                    .Trigger = Lasts::ApplyForDuration,
                                    .Turns = 1,
                                    .Stat = StatName::ConfusedDuration,
                                    .Value = 1}}});
    Start({Enlist({.Id = "0020_Wild", .Skills = "Wild_0002"}), "0010_Hero"}, {{"0010_Hero"}});
    const int from = StepCount();
    UseSkill(2);
    // The confused unit may aim at its own side only, and the AI finds that no reason to hold back.
    EXPECT_EQ(Script(from), "UnitSkill TurnEnd TurnStart UnitSkill TurnEnd TurnStart TurnEnd TurnStart PlayerInput");
    // After the skill come the turns of unit 1, played by the AI, of unit 2, which ends at once,
    // and of unit 0, which is asked again. The only strike was unit 1's, and it landed on unit 0:
    // 1000 - 10 = 990.
    EXPECT_EQ((List<int>{HealthOf(0), HealthOf(1), HealthOf(2)}), (List<int>{990, 1000, 1000}));
    // Counted for the unit that disabled another, not for the one that lost its turn.
    EXPECT_EQ(StatsOf(0).DisableCount.Value, 1);
}

// A unit that falls to its own status as its turn starts has no move left: the turn ends without asking the player.
TEST_F(TurnFlowTest, AUnitKilledAtItsOwnTurnStartIsNotAskedToAct) {
    // 500 health survives one dose of 300 but not two. The first falls when the skill is used and
    // leaves 200, the second at the next turn start, and health stops at 0 rather than -100.
    AddSkill(Content, {.Id = "Venom_0002",
                       .Aim = Aim::User,
                       .Effects = {{.Trigger = Lasts::ApplyOncePerTurn, .Turns = 3, .Direct = 300}}});
    Start({Enlist({.Id = "0020_Frail", .Skills = "Strike_0001,Venom_0002", .Health = 500})}, {{"0011_Post"}});
    const int from = StepCount();
    UseSkill(0, 1);
    EXPECT_EQ(Script(from), "UnitSkill TurnEnd TurnStart TurnEnd Defeat");
    EXPECT_EQ(HealthOf(0), 0);
}

TEST_F(TurnFlowTest, GrantedSkillsJoinTheUnitsOwnWhileTheirStatusLasts) {
    AddSkill(Content, {.Id = "Smash_0003", .Effects = {{.Direct = 100}}});
    // Crush replaces Smash, so granting both adds one skill, not two.
    AddSkill(Content, {.Id = "Crush_0004", .Replaces = "Smash_0003", .Effects = {{.Direct = 300}}});
    AddSkill(Content,
             {.Id = "Arm_0002",
              .Aim = Aim::User,
              .Effects = {{.Trigger = Lasts::ApplyForDuration, .Turns = 1, .Grants = "Smash_0003,Crush_0004"}}});
    Start({Enlist({.Id = "0020_Smith", .Skills = "Arm_0002"})}, {{Enlist({.Id = "0021_Wall", .Speed = 0})}});
    UseSkill(0);
    EXPECT_EQ(OfferedMoves(), (List<Move>{{0, 0}, {1, 1}}));
    UseSkill(1, 1);
    // 300 damage instead of 100 shows that Crush stood at index 1, behind the smith's own skill.
    // By the next turn the status has run out and the index is gone.
    EXPECT_EQ(HealthOf(1), 700);
    EXPECT_EQ(OfferedMoves(), (List<Move>{{0, 0}}));
}

TEST_F(TurnFlowTest, TriggeredSkillsFireAtTheirMomentsOnTheLeaders) {
    // Strike is skill 0 and the passives become 1 to 5, listed in the reverse of the order in
    // which they fire. The order of the results can therefore come only from the moments.
    std::string skills = "Strike_0001";
    for (const When trigger :
         {When::OnEndCombat, When::OnEndWave, When::OnApplyMemories, When::OnBeginWave, When::OnBeginCombat}) {
        const std::string id = Format("Passive_000{0}", static_cast<int>(trigger));
        AddSkill(Content, {.Id = id,
                           .Aim = trigger == When::OnBeginWave ? Aim::Enemy : Aim::User,
                           .Trigger = trigger,
                           .Effects = {{}}});
        skills += ',' + id;
    }
    // With speed 0 it takes no turn of its own, and with 10 health one strike fells it when it
    // returns as the second wave's enemy.
    const std::string passive = Enlist({.Id = "0020_Passive", .Skills = skills, .Health = 10, .Speed = 0});
    Start({"0010_Hero", passive}, {{"0011_Post"}, {passive}});
    const int from = StepCount();
    UseSkill(2);
    EXPECT_EQ(Script(from),
              "UnitSkill TurnEnd WaveVictory UnitSkill UnitDespawn SetWave DefineUnit DefineSkill DefineSkill "
              "DefineSkill DefineSkill DefineSkill DefineSkill UnitSpawn UnitMoveToCombat WaitForMovingUnits "
              "CombatReady TurnStart PlayerInput");
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);

    // Unit, skill and target. The second wave's enemy fires nothing: no start triggers, and it is dead at the end.
    EXPECT_EQ(StepsOf(ActionType::UnitSkill).Select([](const TurnAction& use) {
        // 150 is unit 1, skill 5, target 0: the passive is unit 1's but goes to its side's leader,
        // and 142 goes to the enemy's. Each 2 is a strike by the hero. The wave passives fire
        // once, as the second wave starts without 142 and the battle ends with 110 alone.
        return use.UnitIndex * 100 + use.SkillIndex * 10 + use.TargetIndex;
    }),
              (List<int>{150, 142, 130, 2, 120, 2, 110}));
}

TEST_F(TurnFlowTest, MemorySkillsAreScaledByTheirOwnersModifierAndMustBeCertain) {
    CheckReplays = false;
    AddSkill(Content, {.Id = "Focus_0002",
                       .Aim = Aim::User,
                       .Trigger = When::OnBeginCombat,
                       .Effects = {Buff(StatName::MemoryStatEffectModifier, 0.5, -1)}});
    AddSkill(Content, {.Id = "Recall_0003",
                       .Aim = Aim::User,
                       .Trigger = When::OnApplyMemories,
                       .Effects = {Buff(StatName::Attack, 10, -1)}});
    // Recall is listed first but has to wait for Focus: its 10 attack become 10 * (1 + 0.5) = 15
    // only if the modifier is in place before the memories are applied.
    const std::string sage = Enlist({.Id = "0020_Sage", .Skills = "Recall_0003,Focus_0002"});
    // Both battles share the same content, so scaling that was written back into the row would
    // show up in the second as 22.5.
    for (int battle = 0; battle < 2; ++battle) {
        Start({sage}, {{"0011_Post"}});
        EXPECT_EQ(StatsOf(0).Attack.Bonus, 15);
    }
    Row<SkillEffectsList>("Recall_0003/0").ApplyChance = 0.9f;
    EXPECT_EQ(FailureOf([&] { Start({sage}, {{"0011_Post"}}); }), "Memory effect apply chance must be >= 1.0");
}

TEST_F(TurnFlowTest, AVictorySharesItsExperienceAmongThePlayersOwnCharacters) {
    Row<BattleXPList>().XPRewarded = 35;
    Start({"0010_Hero", "0011_Post", "0011_Post"}, {{"0011_Post", "0011_Post"}, {"0011_Post"}});
    const auto team = Combat().CurrentEncounter->PlayerCharacters;
    team[1]->IsLoaned = true;
    MirrorCommands = false;
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    EXPECT_TRUE(Combat().Victory && !Combat().PreMoment);
    // Three enemies at 35 make 105, split between the two characters that are not on loan: 52.5,
    // rounded to 53. Rounding 17.5 for each enemy would give 54, and counting the loaned character
    // would give 35 each.
    EXPECT_EQ(team.Select([](const auto& character) { return character->Progression->CurrentLevelXP; }),
              (List<int32_t>{53, 0, 53}));
    Run<EndCombatCommand>(Root());
    EXPECT_FALSE(Root()->Combat);
}

/// The battle's mission has taken the win before the experience is counted, so a gap in the table must not fail it.
TEST_F(TurnFlowTest, AnEnemyOfALevelWithoutExperienceIsWorthNoneAndTheVictoryStands) {
    Content.Edit<BattleXPList>().RemoveAll([](const auto& row) { return row->EnemyLevel == 1; });
    Start({"0010_Hero"}, {{"0011_Post"}});
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    EXPECT_TRUE(Combat().Victory && !Combat().PreMoment);
    EXPECT_EQ(Combat().CurrentEncounter->PlayerCharacters[0]->Progression->CurrentLevelXP, 0);
}

TEST_F(TurnFlowTest, WhenBothSidesFallThePlayerHasLostAndLearnsNothing) {
    // 5000 is more than either unit's health, so one skill fells both sides. Defeat takes
    // precedence, and the dead enemy earns nothing.
    AddSkill(Content, {.Id = "Blast_0002",
                       .Effects = {{.Reaches = EffectTargets::User | EffectTargets::Target, .Direct = 5000}}});
    Start({Enlist({.Id = "0020_Sapper", .Skills = "Blast_0002"})}, {{"0011_Post"}});
    EXPECT_EQ(FightToTheEnd(), ActionType::Defeat);
    EXPECT_TRUE(!Combat().Victory && Combat().PreMoment);
    EXPECT_EQ(Combat().CurrentEncounter->PlayerCharacters[0]->Progression->CurrentLevelXP, 0);
}

TEST_F(TurnFlowTest, AReaderOfTheScriptSkipsToAForfeit) {
    Start({"0010_Hero"}, {{"0011_Post"}});
    // Index 0 is InitializeCombat, so reading starts at SetWave. The call moves the index past the
    // step that it returns.
    int32_t index = 1;
    TurnAction step;
    EXPECT_TRUE(Combat().DequeueAction(index, step) && step.Type == ActionType::SetWave && index == 2);
    // The reader stands at step 2 with the rest of the set-up unread. The next read must jump over
    // all of that to the forfeit, after which nothing is left.
    Run<ForfeitCombatCommand>(Root());
    EXPECT_TRUE(Combat().DequeueAction(index, step) && step.Type == ActionType::Forfeit);
    EXPECT_FALSE(Combat().DequeueAction(index, step) || Combat().IsActionForfeitInQueue());
}

TEST_F(TurnFlowTest, AStepIsStoredWithEveryFieldInOrder) {
    Begin({"0010_Hero"}, {{"0011_Post"}});
    const std::string json = Json::Write(StepsOf(ActionType::UnitSpawn)[0]);
    size_t last = 0;
    for (const char* name :
         {"Type", "TeamIndex", "UnitIndex", "SkillIndex", "TargetIndex", "WaveIndex", "WaveCount", "Random",
          "PlayerControlled", "CharacterId", "SkillId", "CharacterStats", "Skills", "UnitLevel", "UnitRarity",
          "HVTOriginatorId", "HVTOriginatorName", "HVTId", "HVTEnemyHealthChange"}) {
        const size_t at = json.find(Format("\"{0}\":", name));
        // This has to stop the test, because npos is the largest size_t and would pass the
        // comparison below.
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    EXPECT_NE(json.find("\"Skills\":null,"), std::string::npos) << "no step fills its skills";
    EXPECT_EQ(Json::Read<TurnAction>(json).UnitLevel, StepsOf(ActionType::UnitSpawn)[0].UnitLevel);
}

TEST_F(TurnFlowTest, AReplayStopsWhereTheScreensMustCatchUp) {
    Begin({"0010_Hero"}, {{"0011_Post"}});
    Combat().ResumeEncounter(Content, Combat().CurrentBattleType);
    List<int32_t> stops;
    while (stops.empty() || stops.back() < StepCount() - 1) stops.Add(Combat().RunResume(Content));
    // 5 and 7 are the last skill of each unit, 8 and 11 the spawns, 10 and 13 the waits for moving
    // units, and 14 is CombatReady, the last step.
    EXPECT_EQ(stops, (List<int32_t>{5, 7, 8, 10, 11, 13, 14}));
}

TEST_F(TurnFlowTest, TheFixtureNamesWhatAReplayDoesNotBringBack) {
    Start({"0010_Hero"}, {{"0011_Post"}});
    // Changed directly and not by a command, so no recorded step can bring it back in a replay.
    StatsOf(1).Defence.Bonus = 1;
    // Passes only if CheckBattle reports exactly one failure that contains this text. 65536 is a
    // bonus of 1 in raw fixed point, with 16 bits for the fraction.
    EXPECT_NONFATAL_FAILURE(CheckBattle(), "Units[1].Unit.Stats.Defence.Bonus.Value: 65536 != 0");
}

TEST_F(TurnFlowTest, AResumedBattleIsThePlayersAgainAndItsExperienceReachesTheRoster) {
    Start({"0010_Hero"}, {{"0011_Post", "0011_Post", "0011_Post"}});
    // Autoplay is on when the battle restarts and must not survive that: the advance below has to
    // stop at PlayerInput.
    Run<StartAutoplayCommand>(Root());
    Restart();
    EXPECT_EQ(Combat().Units[0]->ActionClock, 0);
    Run<AdvanceCombatCommand>(Root());
    EXPECT_EQ(LastStep().Type, ActionType::PlayerInput);

    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    const auto shown = Combat().CurrentEncounter->PlayerCharacters[0];
    EXPECT_EQ(shown->Progression->CurrentLevelXP, 30);
    // The encounter's character and the roster's are looked up separately, and both must hold the
    // 30 that three posts are worth.
    EXPECT_EQ(Root()->CharacterInventoryDynamic->GetItemByModelRef(shown->RefId)->Progression->CurrentLevelXP, 30);
}

}  // namespace
}  // namespace Velmora::Model
