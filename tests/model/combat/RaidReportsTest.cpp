/*
 * Checks how damage travels between a player's own battle and a raid shared with others. The
 * player's commands queue reports, Deliver hands them to the shared raid, and a friend's report
 * comes back through the raid into the running battle. The raid's health and the battle's health
 * are therefore two separate records, read by InRaid and InBattle, and they may differ. A raid has
 * to be begun and delivered before it is made ready with the raid's targets.
 */
#include "model/combat/commands/RaidReports.h"

#include "ArenaTest.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/ResumeCommands.h"
#include "model/content/CombatTables.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora::Model {
namespace {

using namespace Testing;
using Goal = HVTMissionSharedModel::GoalId;
using Healths = List<FixedPoint>;

/// The player and a friend raid three targets of 50 health that never act.
class RaidReportsTest : public ArenaTest {
protected:
    const Guid _raidId = Guid::NewGuid();
    const Guid _friend = Guid::NewGuid();
    Shared<HVTMissionSharedModel> _raid;

    RaidReportsTest() {
        // Replies and forwarded damage reach this session only.
        MirrorCommands = false;
        AddRows<AIValuesList>(
            "Id Selection DamageAxis HealingAxis EnergySavingAxis\nAI_HVT 1 [1/1/1/1] [1/1/1/1] [1/1/1/1]");
        AddSkill(Content,
                 {.Id = "Hex_0002",
                  .Effects = {Buff(StatName::DamageOverTime, 1, 9), Buff(StatName::Speed, -1, 9),
                              Buff(StatName::DisabledDuration, 1, 9), Buff(StatName::ConfusedDuration, 1, 9)}});
        Enlist({.Id = "0020_Raider", .Skills = "Strike_0001,Hex_0002", .Attack = 30});

        HVTMissionSharedModel raid;
        raid.StartTime = Time;
        raid.Duration = Hour;
        raid.MaxAttempts = 3;
        raid.BattleTurnLimit = 10;
        raid.BattleTimeLimit = Minute;
        // Unit 0 is the raider, so target i of the raid is unit i + 1 in the battle. A strike
        // deals 30, so it takes two to bring down 50 health.
        raid.Targets.assign(3, {.CharacterID = "0011_Post", .Rarity = 1, .Level = 1, .MaxHealth = 50});
        for (const Guid player : {PublicId, _friend})
            raid.Participants.Add(player, New<HVTMissionSharedModel::Participant>());
        _raid = LoadShared(_raidId, raid).Cast<HVTMissionSharedModel>();
    }

    void BeginRaid() {
        const List<int64_t> team{GiveCharacter("0020_Raider")->RefId};
        Run<BeginHVTCombatCommand>(Root(), _raidId, team, Root()->CharacterInventoryDynamic, Root()->Cashier, "Roof");
        // The begin command has to reach the shared raid before Ready is given the targets.
        Deliver();
    }
    void StartRaid() {
        BeginRaid();
        Ready(_raid->Targets);
    }
    void EndRaid() {
        Run<EndHVTCombatCommand>(Root());
        Run<EndCombatCommand>(Root());
        Deliver();
    }
    void Report(Guid sender, Optional<Healths> damage) {
        HVTCombatActionCommandSharedCommand report;
        report.EnemyHealthChange = std::move(damage);
        report.OriginatorName = "Friend";
        RunShared(_raidId, sender, report);
        Deliver();
    }

    HVTMissionSharedModel::Participant& Me() { return *_raid->Participants.At(PublicId); }
    Healths InRaid() { return _raid->Targets.Select(&HVTMissionSharedModel::Target::GetCurrentHealth); }
    Healths InBattle() { return {StatsOf(1).Health.Value, StatsOf(2).Health.Value, StatsOf(3).Health.Value}; }
};

TEST_F(RaidReportsTest, EachCommandReportsItsDamageAndEachBattleIsOneScore) {
    StartRaid();
    UseSkill(2);
    UseSkill(1, 1);
    // BeginRaid made the last delivery, so these are the reports queued since then. They reach the
    // raid only in EndRaid.
    EXPECT_EQ(Services.SharedCommands.Count(), 3);
    EndRaid();
    EXPECT_EQ(InRaid(), (Healths{50, 20, 50}));
    EXPECT_EQ(*Me().SpecialGoalsCompleted,
              (List<Goal>{Goal::Raid_Confuse, Goal::Raid_Stun, Goal::Raid_DoT, Goal::Raid_Slow}));

    // Cleared so that the goals read at the end come from the second battle alone.
    Me().SpecialGoalsCompleted.reset();
    StartRaid();
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    Deliver();
    EXPECT_TRUE(StepsOf(ActionType::HVTDamage).empty()) << "a player's own damage does not come back";
    EndRaid();
    // The first battle scored its one strike of 30. The second takes what the raid had left, 50 +
    // 20 + 50 = 120. Its five strikes could deal 150, so damage beyond a target's last health does
    // not count.
    EXPECT_EQ(*Me().TopScores, (Healths{30, 120}));
    EXPECT_EQ(*Me().SpecialGoalsCompleted, (List<Goal>{Goal::Raid_Convict, Goal::Raid_FinalBlow}));
}

TEST_F(RaidReportsTest, AnotherPlayersDamageReachesTheLivingEnemiesOnceTheBattleIsReady) {
    BeginRaid();
    Report(_friend, Healths{5, 0, 0});
    // The raid has taken the 5, but a battle that is not ready does not show it. It arrives with
    // the targets handed over at readiness, hence 45 below.
    EXPECT_EQ(InBattle(), (Healths{50, 50, 50}));
    EXPECT_EQ(Refusal<CombatReadyCommand>(Root(), nullptr, nullptr, nullptr, List<HVTMissionSharedModel::Target>(2)),
              "Too few raid targets");
    RunFromBytes(CombatReadyCommand(Root(), {}, {}, {}, _raid->Targets));
    EXPECT_EQ(InBattle(), (Healths{45, 50, 50}));

    Report(_friend, Healths{60, 1});
    Report(_friend, Healths{1, 1, 1});
    // The first enemy falls from 45 to -15 and is then passed over as dead, while the others go on
    // losing health. The report of two changes is accepted for three targets and leaves the third
    // as it was.
    EXPECT_EQ(InBattle(), (Healths{-15, 48, 49}));
    EXPECT_TRUE(LastStep().HVTOriginatorId == _friend && LastStep().HVTOriginatorName == "Friend");

    // With another raid's id in the battle, a report from this raid must no longer touch it.
    Combat().HVTMissionId = Guid::NewGuid();
    Report(_friend, Healths{1, 1, 1});
    EXPECT_EQ(InBattle(), (Healths{-15, 48, 49}));
}

/// A report fails where every copy of the raid fails it: one from a sender who takes no part, or with more changes than
/// there are targets, once the raid has counted what it could; one without changes before anything.
TEST_F(RaidReportsTest, ABadReportFailsAfterWhatItContributedAndForwardsNothing) {
    StartRaid();
    const Guid stranger = Guid::NewGuid();
    Report(stranger, Healths{1, 1, 1});
    Report(_friend, Healths{1, 1, 1, 1});
    Report(_friend, {});
    // The stranger and the friend each took 1 from all three targets before their reports failed,
    // so 50 becomes 48. The report without changes took nothing.
    EXPECT_EQ(InRaid(), (Healths{48, 48, 48}));
    EXPECT_EQ(_raid->GetContributedAmount(stranger), 3);
    EXPECT_FALSE(_raid->Participants.Contains(stranger));
    EXPECT_FALSE(_raid->Participants.At(_friend)->SpecialGoalsCompleted);
    EXPECT_EQ(InBattle(), (Healths{50, 50, 50}));
    // Taking the errors out empties the list, so the check further down sees only the failure that
    // it provokes itself.
    EXPECT_EQ(std::exchange(Services.Errors, {}).Count(), 3);

    const Guid otherId = Guid::NewGuid();
    // The command is sent to a shared model of another kind, which has to end in an error.
    LoadShared(otherId, UnderfireMissionSharedModel());
    RunShared(otherId, PublicId, EndHVTCombatSharedCommand());
    EXPECT_THAT(std::exchange(Services.Errors, {}),
                testing::ElementsAre(testing::HasSubstr("EndHVTCombatSharedCommand: Public id: ")));
}

// From the resume until the replay has defined the sides again, the battle has no targets to take damage.
TEST_F(RaidReportsTest, AnotherPlayersDamageDuringAResumeIsLeftToTheRaid) {
    StartRaid();
    const auto resume = New<ResumeCombatCommand>(Root());
    // The targets are copied before the friend's report, so the resumed battle is built on 50
    // health while the raid itself drops to 45.
    resume->HVTTargets = _raid->Targets;
    Execute(resume);
    Report(_friend, Healths{5, 0, 0});
    while (Combat().CurrentResumeReturnIndex < StepCount() - 1) Execute(New<CombatRunResumeCommand>(Root()));
    EXPECT_EQ(InRaid(), (Healths{45, 50, 50}));
    EXPECT_EQ(InBattle(), (Healths{50, 50, 50}));

    // Once the replay has caught up, reports reach the battle again, which goes on from its own
    // 50.
    Report(_friend, Healths{1, 1, 1});
    EXPECT_EQ(InBattle(), (Healths{49, 49, 49}));
}

TEST_F(RaidReportsTest, TheTurnThatReachesALimitIsLostUnplayed) {
    _raid->BattleTurnLimit = 2;
    StartRaid();
    EXPECT_EQ(Refusal<StartAutoplayCommand>(Root()), "Autoplay not available in HVT missions");
    // One unit short of the time limit, so the first move is still played and the defeat that
    // follows comes from the turn limit alone.
    Time += Minute - 1;
    UseSkill(1);
    UseSkill(2);
    EXPECT_EQ(LastStep().Type, ActionType::Defeat);
    EXPECT_EQ(InBattle(), (Healths{20, 50, 50}));
    EndRaid();

    StartRaid();
    // Reaching the limit exactly is enough. The second enemy keeps its 50, so the move that
    // arrives then is not played.
    Time += Minute;
    UseSkill(2);
    EXPECT_EQ(LastStep().Type, ActionType::Defeat);
    EXPECT_EQ(InBattle(), (Healths{20, 50, 50}));
}

TEST_F(RaidReportsTest, AResumeStartsFromTheRaidsHealthDealsItsOwnDamageAgainAndReportsNothing) {
    // With 100 health the target outlives the same strike being counted twice. The raid stands at
    // 70 after the report, the resume starts from that, and the replayed strike takes another 30,
    // giving 40. The friend's 5 is already in the raid's health and is not dealt again.
    _raid->Targets[0].MaxHealth = 100;
    StartRaid();
    UseSkill(1);
    Report(_friend, Healths{0, 5, 0});
    Restart(_raid->Targets);
    EXPECT_EQ(InBattle(), (Healths{40, 45, 50}));
    EXPECT_EQ(Combat().CombatAI->CurrentAi(), 1);
    // The replayed strike must not be reported, or the raid would lose the same 30 once more.
    EXPECT_TRUE(Services.SharedCommands.empty());

    Combat().HVTMissionId = {};
    EXPECT_EQ(Refusal<ResumeCombatCommand>(Root()), "Trying to resume HVT mission, but no mission.");
}

}  // namespace
}  // namespace Velmora::Model
