#include "SharedMissionTest.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/RaidReports.h"
#include "model/content/MapTables.h"
#include "model/content/SocialMissionTables.h"
#include "model/missions/raids/CreateHVTMissionCommand.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora::Model {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using GoalId = HVTMissionSharedModel::GoalId;

enum Goal { FirstAttack, Wound, MostDamage, Stun };

/// A raid of an hour, with two attempts each, for three participants.
class Raid : public SharedMissionTest<HVTMissionSharedModel> {
protected:
    Raid() {
        owner.AddRows<HighValueTargetsList>(R"(
            TimeMins  MaxAttempts  BattleScenes  Mission1          Mission2    Mission3         Mission4
            60        2            Roof,Pier     Raid_FirstAttack  Raid_Wound  Raid_MostDamage  Raid_Stun)");
        auto& row = owner.Row<HighValueTargetsList>();
        row.GachaBox1 = row.GachaBox2 = row.GachaBox3 = row.GachaBox4 = "Cash";
        row.CostType = CurrencyType::Cash;
        row.CostAmount = 10;
        owner.AddRows<MissionRequirementsList>("Id\nRaid_FirstAttack\nRaid_Wound\nRaid_MostDamage\nRaid_Stun");
        owner.Row<MapConfigList>().HVTMaxPlayerLimit = 3;
        owner.Player().Level = 5;
        const auto origin = owner.Play({owner.ada});
        owner.Run<SetTimedMissionLocationCommand>(owner.Timed(), origin->RefId, 4, 5);

        // Neither has stats yet, and the second is too strong to count.
        owner.GiveCharacter("0004_Dov");
        owner.GiveCharacter("0002_Ben", 1, 5);
        owner.Time = stranger.Time;
        for (int twice = 0; twice < 2; ++twice) {
            owner.Run<CreateHVTMissionCommand>(owner.Root()->Player, origin, owner.Wallet(), owner.Roster(), 0);
        }
        Host();
        owner.Run<StartWatchingHVTMissionCommand>(owner.Social(), id, 4, 5);
    }

    int Watch(Player& player) {
        return Act<TryStartWatchingHVTMissionCommand>(player, player.Root()->Player, id, player.Social());
    }
    int Join(Player& player) { return Act<JoinHVTMissionCommand>(player, id); }
    void Start(Player& player) { Act<PublishHVTMissionCommand>(player, player.Root()->Player, id); }
    int Collect(Player& player) { return Act<CollectHVTMissionCommand>(player, id, player.Social(), player.Wallet()); }
    /// Tells whether the battle began. There is a reply either way.
    bool Attack(Player& player) {
        player.Root()->Combat = nullptr;
        // The mirror gets no inbox, so it would not know the battle.
        player.MirrorCommands = false;
        EXPECT_EQ(Act<BeginHVTCombatCommand>(player, player.Root(), id, List<int64_t>{player.ada}, player.Roster(),
                                             player.Wallet(), "Roof"),
                  1);
        return static_cast<bool>(player.Root()->Combat);
    }
    void StrikeOnce(Player& player) {
        ASSERT_TRUE(Attack(player));
        Act<CombatReadyCommand>(player, player.Root(), nullptr, nullptr, nullptr, Copy().Targets);
        Act<UseSkillCommand>(player, player.Root(), 3, 0, "Tester");
        Act<ForfeitCombatCommand>(player, player.Root());
        Act<EndHVTCombatCommand>(player, player.Root());
        Act<EndCombatCommand>(player, player.Root());
    }
};

TEST_F(Raid, IsDrawnOnceFromTheCommandsTimeAndScaledToTheFrailestFour) {
    EXPECT_EQ(owner.Services.CreatedSharedModels.Count(), 1);
    const auto& raid = Copy();
    EXPECT_EQ(raid.HealthMultiplier.Value, 157 * 65536 / 100);
    EXPECT_EQ(raid.DamageMultiplier.Value, 130 * 65536 / 100);
    EXPECT_EQ(raid.LocationID, "Roof");
    EXPECT_THAT(raid.Targets.Select(&HVTMissionSharedModel::Target::CharacterID),
                ElementsAre("0002_Ben", "0003_Cleo", "0005_Thug"));
    EXPECT_NEAR(raid.GetMaxHealth(2).ToDouble(), (300 + 350 + 400 + 500) / 4.0 * 1.57 * 0.5, 0.01);
    EXPECT_NEAR(raid.Targets[0].PhysicalDamage.ToDouble(), 80 * 1.3 * 0.25, 0.01);
    EXPECT_THAT(raid.MissionsGoals.Select(&HVTMissionSharedModel::MissionGoal::RandomState),
                ElementsAre(920'677'115, 927'479'576, 1'058'600'305, 2'127'503'190));
    EXPECT_THAT(GivenFrom(RewardSource::HighValueTarget, owner), IsEmpty());
}

TEST_F(Raid, ChoosesTheFrailestByBaseHealthAndCountsTheirFinalHealth) {
    const auto mission = owner.Timed()->CurrentMissions.front();
    mission->EscalationResolved = false;
    // The frailest by base health is the strongest of all once its bonus is counted, and still one of the four.
    owner.Roster()->GetItemByModelRef(owner.cleo)->StatsModel->Stats->MaxHealth.Bonus = 9'700;
    owner.Run<CreateHVTMissionCommand>(owner.Root()->Player, mission, owner.Wallet(), owner.Roster(), 0);

    const auto raid = Lumo::Sdk::JsonSerializer::Default().DeserializeWithType<HVTMissionSharedModel>(
        owner.Services.CreatedSharedModels.back());
    EXPECT_NEAR(raid->GetMaxHealth(2).ToDouble(), (10'000 + 350 + 400 + 500) / 4.0 * 1.57 * 0.5, 0.05);
}

TEST_F(Raid, IsNotCreatedWithAGoalWhoseBoxIsMissingAndLeavesTheLedgerAsItWas) {
    // The raid's own mission, as if it had yet to become one.
    const auto mission = owner.Timed()->CurrentMissions.front();
    ASSERT_TRUE(std::exchange(mission->EscalationResolved, false));
    owner.Row<HighValueTargetsList>().GachaBox3 = "Unreleased";
    EXPECT_EQ(owner.ContentFailureOf(
                  New<CreateHVTMissionCommand>(owner.Root()->Player, mission, owner.Wallet(), owner.Roster(), 0)),
              "Gachabox not found, id: Unreleased");
}

TEST_F(Raid, IsNotCreatedWithAGoalThatNamesNoGoal) {
    const auto mission = owner.Timed()->CurrentMissions.front();
    ASSERT_TRUE(std::exchange(mission->EscalationResolved, false));
    // A goal is read by its name, exactly: neither another case nor the goal's number will do, even where the
    // requirements have a row of that id.
    for (const char* name : {"raid_wound", "2"}) {
        owner.Row<HighValueTargetsList>().Mission2 = name;
        owner.AddRows<MissionRequirementsList>(Format("Id\n{0}", name));
        EXPECT_EQ(owner.ContentFailureOf(
                      New<CreateHVTMissionCommand>(owner.Root()->Player, mission, owner.Wallet(), owner.Roster(), 0)),
                  Format("Requested value '{0}' was not found.", name));
    }
}

TEST_F(Raid, IsFoughtTogetherAndPaysEachCompletedGoalOnce) {
    Watch(friendA);
    Join(friendA);
    EXPECT_EQ(friendA.Social()->GetHVTById(id)->MapCoordinateX, 4);
    Start(friendA);
    EXPECT_FALSE(Copy().IsStarted());
    Start(owner);

    for (Player* holder : everybody) CopyOf(*holder)->Targets[2].MaxHealth = 20'000;
    StrikeOnce(owner);
    StrikeOnce(friendA);
    StrikeOnce(friendA);
    EXPECT_EQ(friendA.Balance(CurrencyType::Cash), 1000);
    EXPECT_EQ(Copy().GetTopListPosition(owner.PublicId), 2);
    ASSERT_TRUE(Attack(owner));
    const CombatModel& combat = *owner.Root()->Combat;
    EXPECT_EQ(combat.GetUnitStats(3)->Health.FinalValue(), Copy().Targets[2].GetCurrentHealth());
    EXPECT_EQ(combat.CurrentEncounter->RandomSeed, Copy().StartTime);
    owner.Root()->Combat = nullptr;

    const int64_t nextId = friendA.Cashier().RewardEntryCount;
    EXPECT_EQ(Collect(owner) + Collect(friendA), 2);
    EXPECT_EQ(Collect(owner) + Collect(friendA) + Collect(stranger), 0);
    const auto& goals = Copy().MissionsGoals;
    EXPECT_THAT(GivenFrom(RewardSource::HighValueTarget, owner),
                ElementsAre(goals[FirstAttack].Rewards->Id, goals[Wound].Rewards->Id));
    EXPECT_THAT(GivenFrom(RewardSource::HighValueTarget, friendA), ElementsAre(nextId, nextId + 1));
    EXPECT_FALSE(Copy().HasRewardsToClaim(friendA.PublicId));

    EXPECT_EQ(owner.Social()->GetHVTCount(false), 0);
    owner.Services.Calls.clear();
    for (int twice = 0; twice < 2; ++twice) owner.Run<ClearHVTMissionCommand>(owner.Social(), id, true);
    EXPECT_TRUE(owner.Social()->EscalatedCount == 0 && !owner.Social()->GetHVTById(id));
    // Also when it is no longer followed.
    EXPECT_THAT(owner.Services.Calls, Each(Format("UnloadSharedModel {0}", id)));
    EXPECT_EQ(owner.Services.Calls.Count(), 2);
}

TEST_F(Raid, TestsItsPriceOnlyAsTheBattleBeginsAndKeepsTheAttemptThatTheRaidCounted) {
    for (Player* holder : everybody) CopyOf(*holder)->Cost = owner.Balance(CurrencyType::Cash) + 1;
    EXPECT_FALSE(Attack(owner));
    EXPECT_THAT(std::exchange(owner.Services.Errors, {}),
                ElementsAre(testing::EndsWith("BeginCombatHVTSuccessfulCommand ---> Exception: Can't afford to start "
                                              "the mission")));
    EXPECT_EQ(Copy().GetRemainingAttempts(owner.PublicId), 1);
}

TEST_F(Raid, TakesOnlyWatchersAsParticipantsAndOnlyWhileThereIsRoom) {
    EXPECT_EQ(Join(friendA), 0);
    EXPECT_EQ(Watch(friendA) + Join(friendA) + Watch(friendB) + Watch(stranger), 4);
    EXPECT_EQ(Watch(friendA) + Join(friendA), 0);
    EXPECT_TRUE(Copy().Participants.At(friendA.PublicId) == Copy().Watchers.At(friendA.PublicId));

    Join(friendB);
    EXPECT_EQ(Join(stranger) + Watch(stranger), 2);
    EXPECT_EQ(Copy().CreateDiscovery(id)->Participants, 3);
    EXPECT_FALSE(stranger.Social()->GetHVTById(id));
}

TEST_F(Raid, AnswersEveryRequestForABattle) {
    Watch(friendA);
    EXPECT_FALSE(Attack(friendA)) << "no participant";
    EXPECT_TRUE(Attack(owner) && Attack(owner));
    EXPECT_FALSE(Attack(owner)) << "no attempts";

    Join(friendA);
    Start(owner);
    // The time is the sender's to choose: the extremes must neither overflow nor let them in.
    for (const int64_t time : {friendA.Time + Copy().Duration, INT64_MAX, INT64_MIN}) {
        friendA.Time = time;
        EXPECT_FALSE(Attack(friendA)) << "no time at " << time;
    }
    EXPECT_EQ(Copy().GetRemainingAttempts(friendA.PublicId), 2);
}

TEST_F(Raid, RefusesABattleOnAnotherKindOfSharedModelWithAReply) {
    const Guid other = IdOf(98);
    stranger.LoadShared(other, UnderfireMissionSharedModel(0));
    stranger.Run<BeginHVTCombatCommand>(stranger.Root(), other, List<int64_t>{stranger.ada}, stranger.Roster(),
                                        stranger.Wallet(), "Roof");
    const auto sent = std::exchange(stranger.Services.SharedCommands, {});
    ASSERT_EQ(sent.Count(), 1);
    stranger.RunShared(other, stranger.PublicId,
                       *Lumo::Sdk::JsonSerializer::Default().DeserializeWithType<ISharedCommand>(sent[0].Payload));

    EXPECT_THAT(std::exchange(stranger.Services.Errors, {}),
                ElementsAre(Format("BeginHVTCombatCommandSharedCommand: Public id: {0} Shared model id: {1} Sender "
                                   "id:{2} Shared model is wrong type ",
                                   stranger.PublicId, other, stranger.PublicId)));
    // The sender waits for an answer either way.
    ASSERT_EQ(stranger.Services.Inbox.Count(), 1);
    const Bytes& reply = stranger.Services.Inbox[0];
    EXPECT_THAT(std::string(reply.begin(), reply.end()), testing::HasSubstr("HVTStartFailedCommand"));
}

TEST_F(Raid, JudgesItsGoalsAndItsEndByWholePointsAndTheOrderOfJoining) {
    Watch(friendA);
    Join(friendA);
    auto& raid = Copy();
    for (auto& target : raid.Targets) target.MaxHealth = 10;
    raid.Participants.At(friendA.PublicId)->SpecialGoalsCompleted = List<GoalId>{GoalId::Raid_Stun};
    EXPECT_TRUE(raid.IsCompletedGoal(Stun) && !raid.IsCompletedGoal(Stun, owner.PublicId));
    EXPECT_FALSE(raid.IsCompletedGoal(FirstAttack) || raid.HasEnded(INT64_MAX));

    raid.StartTime = 1;
    raid.ContributeToMission(friendA.PublicId, {0, 0});
    EXPECT_FALSE(raid.IsCompletedGoal(Wound));
    EXPECT_THAT(raid.GetCompletors(MostDamage), ElementsAre(Guid()));
    EXPECT_TRUE(raid.IsCompletedGoal(MostDamage) && !raid.IsCompletedGoal(MostDamage, friendA.PublicId));
    EXPECT_THAT(raid.GetCompletors(FirstAttack), ElementsAre(owner.PublicId));
    // A list that was never made is claimed by nobody.
    raid.MissionsGoals[FirstAttack].Claimed.reset();
    EXPECT_TRUE(raid.HasRewardsToClaim(owner.PublicId) && !raid.HasRewardsToClaim(stranger.PublicId));
    raid.ContributeToMission(friendA.PublicId, {19});
    raid.ContributeToMission(owner.PublicId, {0, 10, 9});
    EXPECT_THAT(raid.GetCompletors(MostDamage), ElementsAre(owner.PublicId));
    EXPECT_EQ(raid.GetTopListPosition(friendA.PublicId), 1);

    const int64_t end = raid.StartTime + raid.Duration;
    EXPECT_TRUE(!raid.HasEnded(end - 1) && raid.HasFailed(end)) << "one point is left";
    raid.ContributeToMission(friendA.PublicId, {0, 0, 0.1});
    EXPECT_TRUE(raid.IsCompleted() && raid.HasEnded(2) && !raid.HasFailed(end));

    raid.MissionsGoals[MostDamage].GoalID = GoalId::Raid_MostDamageSingle;
    raid.Participants.At(owner.PublicId)->TopScores = List<FixedPoint>{19};
    raid.Participants.At(friendA.PublicId)->TopScores = List<FixedPoint>{9, 10.1};
    EXPECT_THAT(raid.GetCompletors(MostDamage), ElementsAre(owner.PublicId));
    EXPECT_EQ(raid.GetTopListPositionSingle(friendA.PublicId), 2);
}

TEST_F(Raid, SearchCoolsDownForSecondsDrawnFromTheTime) {
    constexpr int64_t seedZero = int64_t{400} << 32;
    for (const auto& [seed, range, seconds] :
         {std::tuple{0, "60,300", 280}, {1, "60,300", 148}, {-1, "60,300", 148}, {0, "300,301", 300}}) {
        stranger.Time = seedZero + seed;
        stranger.Row<MapConfigList>().HVTCooldownPopulationSec = range;
        stranger.Run<SetHVTSearchTimeCommand>(stranger.Social());
        EXPECT_EQ(stranger.Social()->NextNoGroupSearch, stranger.Time + seconds * 1'000) << seed;
    }
    stranger.Row<MapConfigList>().HVTCooldownPopulationSec = "300,60";
    EXPECT_THAT(stranger.ContentFailure<SetHVTSearchTimeCommand>(stranger.Social()), testing::HasSubstr("upper bound"));
}

}  // namespace

}  // namespace Velmora::Model
